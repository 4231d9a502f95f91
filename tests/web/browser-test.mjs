// Plays the browser build in headless Chromium, as a player would from a fresh browser profile:
// the page loads and shows the menu; the address's flags make the built-in player play one battle,
// whose line appears in the console; after a reload the next battle starts where the first one left
// the save, so the progress outlived the page. Screenshots of the menu and of the battle are kept.
//
//   node tests/web/browser-test.mjs BUILD_DIR SHOT_DIR
//
// Every wait is for something the page shows or says (frames drawn, the window's title, a console
// line, the saves copied to the browser's storage); the time-outs only bound a hung page.
import { spawnSync } from "node:child_process";
import { createReadStream, mkdtempSync, mkdirSync, rmSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { extname, join, normalize, resolve, sep } from "node:path";
import puppeteer from "puppeteer-core";

const [buildDir, shotDir] = process.argv.slice(2).map((p) => resolve(p));
if (!buildDir || !shotDir) {
  console.error("usage: node browser-test.mjs BUILD_DIR SHOT_DIR");
  process.exit(2);
}
const bundle = ["arcfall.html", "arcfall.js", "arcfall.wasm", "arcfall.data"];
const battleLine = /^battle mode=(\w+) level=(\d+) result=(victory|gameover) .*$/;
const stepMs = 240_000;

function fail(message) {
  throw new Error(message);
}

// The page and its files, from this machine only.
function serve(folder) {
  const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                  ".data": "application/octet-stream" };
  const server = createServer((request, response) => {
    const path = normalize(join(folder, decodeURIComponent(new URL(request.url, "http://x").pathname)));
    if (!path.startsWith(folder + sep) || !statSync(path, { throwIfNoEntry: false })?.isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": types[extname(path)] ?? "application/octet-stream",
                              "Cache-Control": "no-store" });
    createReadStream(path).pipe(response);
  });
  return new Promise((done) => server.listen(0, "127.0.0.1", () => done(server)));
}

function chromiumPath() {
  for (const name of ["chromium", "chromium-browser"]) {
    const found = spawnSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).stdout.trim();
    if (found) return found;
  }
  fail("no chromium on PATH");
}

async function launch(profile) {
  const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--mute-audio", "--window-size=1280,720"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({ executablePath: chromiumPath(), headless: true, userDataDir: profile, args,
                            defaultViewport: { width: 1280, height: 720 } });
}

// The console's lines as they come; waitForLine resolves on the first new one that matches.
function watchConsole(page) {
  const lines = [];
  const waiters = [];
  page.on("console", (message) => {
    const text = message.text();
    lines.push(text);
    for (const waiter of [...waiters]) {
      const match = waiter.pattern.exec(text);
      if (match) {
        waiters.splice(waiters.indexOf(waiter), 1);
        waiter.done(match);
      }
    }
  });
  page.on("pageerror", (error) => lines.push(`page error: ${error.message}`));
  return {
    lines,
    waitForLine(pattern, what) {
      return new Promise((done, reject) => {
        const timer = setTimeout(() => reject(new Error(`no ${what} in the console; it said:\n${lines.join("\n")}`)), stepMs);
        waiters.push({ pattern, done: (match) => { clearTimeout(timer); done(match); } });
      });
    },
  };
}

async function waitForPage(page, predicate, what, ...args) {
  try {
    await page.waitForFunction(predicate, { timeout: stepMs, polling: 100 }, ...args);
  } catch (error) {
    const state = await page.evaluate(() => JSON.stringify(window.arcfallPage)).catch(() => "unknown");
    fail(`the page never ${what} (page state ${state}): ${error.message}`);
  }
}

function pageFailed(page) {
  return page.evaluate(() => window.arcfallPage && window.arcfallPage.state === "failed");
}

// Loads the page and waits for its first frame; returns the time to it in ms.
async function open(page, url) {
  await page.goto(url, { waitUntil: "load", timeout: stepMs });
  await waitForPage(page, () => window.arcfallPage && (window.arcfallPage.frames > 0 || window.arcfallPage.state === "failed"),
                    "drew a frame");
  if (await pageFailed(page)) fail("the game stopped while starting");
  return page.evaluate(() => window.arcfallPage.firstFrameMs);
}

// Plays the battle the address asks for and returns its console line, once the page has closed and
// its saves are in the browser's storage.
async function playBattle(page, console_, url, battleShot) {
  const line = console_.waitForLine(battleLine, "battle line");
  await open(page, url);
  if (battleShot) {
    // The window's title names the battle once one runs; some frames later it is in full swing.
    await waitForPage(page, () => /level/i.test(document.title), "started a battle");
    const start = await page.evaluate(() => window.arcfallPage.frames);
    await waitForPage(page, (from) => window.arcfallPage.frames >= from + 120, "kept drawing the battle", start);
    await page.screenshot({ path: battleShot });
  }
  const match = await line;
  await waitForPage(page, () => window.arcfallPage.state !== "running" && !window.arcfallPage.saving,
                    "closed with its saves stored");
  if (await pageFailed(page)) fail("the game stopped with a failure after the battle");
  return { text: match[0], mode: match[1], level: Number(match[2]), result: match[3] };
}

async function main() {
  mkdirSync(shotDir, { recursive: true });
  let bytes = 0;
  for (const file of bundle) bytes += statSync(join(buildDir, file)).size;

  const server = await serve(buildDir);
  const base = `http://127.0.0.1:${server.address().port}/arcfall.html`;
  const profile = mkdtempSync(join(tmpdir(), "arcfall-browser-"));
  const browser = await launch(profile);
  try {
    const page = await browser.newPage();
    const console_ = watchConsole(page);

    const firstFrameMs = await open(page, base);
    const start = await page.evaluate(() => window.arcfallPage.frames);
    await waitForPage(page, (from) => window.arcfallPage.frames >= from + 60, "kept drawing the menu", start);
    await page.screenshot({ path: join(shotDir, "menu.png") });

    const flags = "?bot=1&battles=1&seed=7";
    const first = await playBattle(page, console_, base + flags, join(shotDir, "battle.png"));
    console.log(`browser test: ${first.text}`);
    if (first.result !== "victory") fail(`the first battle of a new player was lost: ${first.text}`);

    // A reload starts the program afresh from what the browser kept: the next battle is the next level.
    const second = await playBattle(page, console_, base + flags, null);
    console.log(`browser test: after a reload, ${second.text}`);
    if (second.mode !== first.mode || second.level !== first.level + 1) {
      fail(`after a reload the battle was ${second.mode} level ${second.level}, not ${first.mode} level ${first.level + 1}`);
    }
    console.log(`browser test: passed; bundle ${(bytes / 1e6).toFixed(1)} MB, first menu frame after ${Math.round(firstFrameMs)} ms`);
  } finally {
    await browser.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(`browser test: FAILED: ${error.message}`);
  process.exit(1);
});
