/*
 * Keeps process-wide state in file-local variables (quit request, exit status, full-screen flag)
 * and opens links through a replaceable launcher. OpenURL checks the scheme first, so a refused
 * URL never reaches the launcher; by default that is Spawn on a desktop and OpenInNewTab in a web
 * build. SetFullscreen asks the installed hook before it records the new state. Nothing here takes
 * a lock, so calls from several threads must be ordered by the callers.
 */
#include "engine/platform/Application.h"

#ifdef __EMSCRIPTEN__
#include "engine/platform/web/PageLinks.h"
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/OutsideText.h"

#ifndef ARCFALL_VERSION
#define ARCFALL_VERSION "0.0.0"
#endif

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace engine {
namespace {

bool g_quit = false;
int g_exitStatus = 0;
bool g_fullscreen = false;
Application::FullscreenHook g_fullscreenHook;

#ifdef __EMSCRIPTEN__
// A page opens links itself, in a new tab.
constexpr auto kDefaultLauncher = &OpenInNewTab;
#else
std::vector<pid_t> g_children;

// With WNOHANG, waitpid returns 0 while a child still runs, its pid once it has ended and -1 when
// it can't be waited for; both non-zero results drop the entry. Without this, ended children would
// pile up as zombies.
void ReapFinishedChildren() {
    std::erase_if(g_children, [](pid_t pid) {
        int status = 0;
        return ::waitpid(pid, &status, WNOHANG) != 0;
    });
}

// Needs at least one element, the program's name, which is looked up on PATH. True means the child
// started, not that it succeeded.
bool Spawn(const std::vector<std::string>& argv) {
    ReapFinishedChildren();
    std::vector<char*> args;
    // These pointers borrow the strings in argv, which outlive the call; the cast only satisfies
    // the C signature.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    // posix_spawnp returns the error number instead of setting errno, hence strerror(rc).
    if (rc != 0) {
        Log::Error("cannot start " + argv[0] + ": " + std::strerror(rc));
        return false;
    }
    g_children.push_back(pid);
    return true;
}

constexpr auto kDefaultLauncher = &Spawn;
#endif

Application::Launcher& CurrentLauncher() {
    static Application::Launcher launcher = kDefaultLauncher;
    return launcher;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    // The size check above keeps std::equal from running past the end of text. tolower is
    // undefined for negative values, so each char is widened as unsigned.
    return std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return std::tolower((unsigned char)a) == std::tolower((unsigned char)b); });
}

}  // namespace

std::string_view Application::platform() {
#if defined(__ANDROID__)
    return "Android";
#elif defined(__APPLE__)
    return "OSXPlayer";
#elif defined(_WIN32)
    return "WindowsPlayer";
#else
    return "LinuxPlayer";
#endif
}

std::string Application::version() { return ARCFALL_VERSION; }

bool Application::IsOpenableUrl(std::string_view url) {
    for (std::string_view scheme : {"http://", "https://", "mailto:"}) {
        // Something must follow the scheme: "mailto:" alone is refused, "mailto:a" passes.
        if (StartsWithNoCase(url, scheme) && url.size() > scheme.size()) return true;
    }
    return false;
}

bool Application::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        // Only the scheme is named: the rest of a refused URL may be anything.
        const auto colon = url.find(':');
        const std::string scheme = colon == std::string_view::npos ? "none" : LogText(url.substr(0, colon), 16);
        Log::Warning("OpenURL refused a URL that is not http, https or mailto (scheme: " + scheme + ")");
        return false;
    }
    return CurrentLauncher()({"xdg-open", std::string(url)});
}

void Application::SetLauncher(Launcher launcher) { CurrentLauncher() = std::move(launcher); }

void Application::ResetLauncher() { CurrentLauncher() = kDefaultLauncher; }

void Application::SetFullscreen(bool fullscreen) {
    // A hook that returns false leaves the recorded state as it was; with no hook the change is
    // simply recorded.
    if (g_fullscreenHook && !g_fullscreenHook(fullscreen)) {
        Log::Warning(std::string("cannot switch full screen ") + (fullscreen ? "on" : "off"));
        return;
    }
    g_fullscreen = fullscreen;
}

bool Application::IsFullscreen() { return g_fullscreen; }

void Application::SetFullscreenHook(FullscreenHook hook) { g_fullscreenHook = std::move(hook); }

void Application::Quit() { g_quit = true; }

bool Application::IsQuitRequested() { return g_quit; }

void Application::ClearQuitRequest() { g_quit = false; }

void Application::SetExitStatus(int status) { g_exitStatus = status; }

int Application::exitStatus() { return g_exitStatus; }

}  // namespace engine
