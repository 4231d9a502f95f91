// The page's side of the browser build, run before the program starts. It keeps the program's home
// folder (save data and settings) in IndexedDB and tells the player, and a test watching the page,
// where the game stands:
// window.arcfallPage.state is "loading", "running", "closed" or "failed"; frames counts the frames
// shown, firstFrameMs is when the first one was (ms since the page began loading); saving is true
// while files are being copied to the browser's storage.
(function () {
  var page = { state: "loading", frames: 0, firstFrameMs: null, saving: false, exitStatus: null };
  window.arcfallPage = page;
  var home = "/home/web_user";

  function show(text) {
    var status = document.getElementById("status");
    if (!status) return;
    status.textContent = text;
    status.style.display = text ? "block" : "none";
  }

  Module.setStatus = function (text) { if (page.state === "loading") show(text || "Loading Arcfall…"); };

  Module.preRun = (Module.preRun || []).concat(function () {
    FS.mount(IDBFS, {}, home);
    addRunDependency("arcfall-home");
    FS.syncfs(true, function (error) {
      if (error) console.warn("arcfall: this browser keeps no saves (" + error + "); progress lasts until the page closes");
      removeRunDependency("arcfall-home");
    });
  });

  Module.onRuntimeInitialized = function () {
    page.state = "running";
    show("");
  };

  Module.onExit = function (status) {
    page.exitStatus = status;
    page.state = status === 0 ? "closed" : "failed";
    show(status === 0 ? "Arcfall has closed. Reload the page to play again."
                      : "Arcfall stopped (status " + status + "); the browser's console says why.");
  };

  // The program leaves from inside its last frame by throwing the runtime's ExitStatus: that is how it
  // ends, not a fault for the console.
  window.addEventListener("unhandledrejection", function (event) {
    if (typeof ExitStatus !== "undefined" && event.reason instanceof ExitStatus) event.preventDefault();
  });

  Module.onAbort = function (what) {
    page.state = "failed";
    show("Arcfall stopped: " + what);
  };

  // Called after each frame is drawn.
  Module.arcfallFrameShown = function () {
    if (page.frames === 0) page.firstFrameMs = performance.now();
    page.frames += 1;
  };

  // Called after each file the program writes; a copy running is followed by one more, so the last
  // write always reaches the storage.
  var copying = false;
  var again = false;
  Module.arcfallPersist = function () {
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    page.saving = true;
    FS.syncfs(false, function (error) {
      if (error) console.warn("arcfall: cannot keep the saves in this browser: " + error);
      copying = false;
      if (again) {
        again = false;
        Module.arcfallPersist();
      } else {
        page.saving = false;
      }
    });
  };
})();
