#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Facts about the running program and the few things it asks of the desktop.
class Application {
public:
    static std::string productName() { return "Arcfall"; }
    static std::string version();
    /// The kind of system the program runs on: "LinuxPlayer", "OSXPlayer", "WindowsPlayer", "Android".
    static std::string_view platform();

    /// Hands an http, https or mailto URL to the desktop's handler (xdg-open), as one argument and
    /// never through a shell. Anything else is refused with a log line. True if the handler started.
    static bool OpenURL(std::string_view url);
    /// Whether OpenURL would accept this URL.
    static bool IsOpenableUrl(std::string_view url);

    /// Starts a program from an argument vector; the seam tests replace to see what would run.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
    static void SetLauncher(Launcher launcher);
    static void ResetLauncher();

    /// Full screen on or off. The state is kept here, so it holds without a window too (headless runs
    /// record it and show nothing); a window runner installs the hook that applies it to its window.
    static void SetFullscreen(bool fullscreen);
    static bool IsFullscreen();
    /// Applies a full-screen change to the real window; false (state left as it was) if it failed.
    using FullscreenHook = std::function<bool(bool fullscreen)>;
    /// An empty hook removes it.
    static void SetFullscreenHook(FullscreenHook hook);

    /// Asks the program to end after the current frame.
    static void Quit();
    static bool IsQuitRequested();
    static void ClearQuitRequest();
    /// The program's exit status once it ends normally (0 unless set); a check that failed sets its own.
    static void SetExitStatus(int status);
    static int exitStatus();
};

}  // namespace engine
