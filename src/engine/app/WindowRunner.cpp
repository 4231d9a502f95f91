#include "engine/app/WindowRunner.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

// Smallest window width in points; the smallest height is 9/16 of it, 320 * 9 / 16 = 180.
constexpr int kSmallestSide = 320;

/// The remembered size, kept within what the desktop can show.
void RememberedSize(int& width, int& height) {
    width = std::max(kSmallestSide, PlayerPrefs::GetInt(WindowRunner::kWidthKey, WindowRunner::kDefaultWidth));
    height = std::max(kSmallestSide * 9 / 16, PlayerPrefs::GetInt(WindowRunner::kHeightKey, WindowRunner::kDefaultHeight));
    SDL_Rect usable;
    // The desktop limit comes after the minimum, so on a desktop smaller than the minimum the
    // desktop wins. When the bounds cannot be read, only the minimum applies.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        width = std::min(width, usable.w);
        height = std::min(height, usable.h);
    }
}

/// Reports on the "frames" log channel how many frames each second of wall clock held, so a
/// frame rate can be read from outside (bench/idle-cpu) without a probe in the game.
class FrameRateLog {
public:
    // The first call only starts the clock, so m_frames is one more than the intervals measured:
    // 61 calls spanning 1.0 s report 60.0 frames per second. The call that ends a report also
    // counts as frame 1 of the next, so no interval between two reports is lost.
    void Count(Uint64 now) {
        if (!Log::IsChannelEnabled("frames")) return;
        if (m_frames++ == 0) m_since = now;
        const double seconds = double(now - m_since) / double(SDL_GetPerformanceFrequency());
        if (seconds < 1.0) return;
        char line[96];
        std::snprintf(line, sizeof line, "%.1f frames per second (%d in %.3f s)", double(m_frames - 1) / seconds,
                      m_frames - 1, seconds);
        Log::Debug("frames", line);
        m_frames = 1;
        m_since = now;
    }

private:
    int m_frames = 0;
    Uint64 m_since = 0;
};

}  // namespace

WindowRunner::~WindowRunner() {
    // The hook captures this runner, so it is cleared before anything it uses is torn down.
    Application::SetFullscreenHook({});
    // The renderer draws into the window: it goes first.
    m_loop.scene().GetService<Renderer>().Detach();
    if (m_window) SDL_DestroyWindow(m_window);
    Input::CloseGamepads();
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    Window::Reset();
}

bool WindowRunner::Open(std::string* error, const Color& firstColor) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    int width = 0, height = 0;
    RememberedSize(width, height);
    m_window = SDL_CreateWindow(Window::title().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) {
        if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(m_window, kSmallestSide, kSmallestSide * 9 / 16);
    Renderer& renderer = m_loop.scene().GetService<Renderer>();
    if (!renderer.UseWindow(m_window, true)) {
        if (error) *error = std::string("cannot draw into the window: ") + SDL_GetError();
        return false;
    }
    // Full screen before the first picture, so a player who chose it never sees a window first.
    if (Application::IsFullscreen()) ApplyFullscreen(true);
    renderer.PresentColor(firstColor);
    renderer.SetDrawPolicy(Renderer::DrawPolicy::EveryFrame);
    m_titleVersion = Window::titleVersion();
    // The window's events are queued for the frame's input step, which this service runs.
    m_loop.scene().GetService<InputSystem>();
    // Controllers are welcome but not needed: without the subsystem the game plays with mouse and keys.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) SDL_LogWarn(SDL_LOG_CATEGORY_INPUT, "no game controllers: %s", SDL_GetError());
    Application::SetFullscreenHook([this](bool fullscreen) { return ApplyFullscreen(fullscreen); });
    SyncSize();
    return true;
}

std::int64_t WindowRunner::Run(std::optional<std::int64_t> maxFrames) {
    Renderer& renderer = m_loop.scene().GetService<Renderer>();
    const double ticksPerSecond = double(SDL_GetPerformanceFrequency());
    Uint64 previous = SDL_GetPerformanceCounter();
    std::int64_t frames = 0;
    FrameRateLog rateLog;
    while (!Application::IsQuitRequested() && (!maxFrames || frames < *maxFrames)) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) HandleEvent(event);
        if (Application::IsQuitRequested()) break;
        SyncSizeIfChanged();
        const Uint64 now = SDL_GetPerformanceCounter();
        m_loop.RunFrame(double(now - previous) / ticksPerSecond);
        // Taken from the frame's start, not its end, so the time spent drawing, presenting and
        // waiting is part of the next frame's step.
        previous = now;
        rateLog.Count(now);
        SyncTitle();
        renderer.Present();
        PlayerPrefs::SaveIfChanged();
        ++frames;
        const double wait = m_pacer.WaitAfterFrame(double(SDL_GetPerformanceCounter()) / ticksPerSecond);
        // SDL_Delay takes whole milliseconds and the fraction is cut off: a wait of 0.0069 s
        // sleeps 6 ms, and one under a millisecond is skipped.
        if (wait >= 0.001) SDL_Delay(Uint32(wait * 1000.0));
    }
    RememberSize();
    return frames;
}

void WindowRunner::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            Application::Quit();
            return;
        case SDL_KEYDOWN:
            // Key repeats are ignored, so holding F11 switches once instead of flickering between
            // the modes.
            if (event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) Application::SetFullscreen(!Application::IsFullscreen());
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SyncSize();
            if (event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) SyncRefreshRate();
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Window::SetFocus(true);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Window::SetFocus(false);
            break;
        default:
            break;
    }
    Input::HandleSdlEvent(event);
}

bool WindowRunner::ApplyFullscreen(bool fullscreen) {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so the test holds for
    // either kind of full screen.
    const bool now = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (now == fullscreen) return true;
    // Going full screen: keep the windowed size, which is the one to restore next time.
    if (fullscreen) RememberSize();
    // RememberSize has to run before this switch: once the window is full screen it returns
    // without storing anything.
    if (SDL_SetWindowFullscreen(m_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
    if (!fullscreen) {
        // Back to the size it had before: without a window manager that does it, the window
        // would keep the whole screen's size.
        int width = 0, height = 0;
        RememberedSize(width, height);
        SDL_SetWindowSize(m_window, width, height);
    }
    SyncSize();
    return true;
}

void WindowRunner::SyncSize() {
    Renderer& renderer = m_loop.scene().GetService<Renderer>();
    renderer.SyncScreenSize();
    SDL_GetWindowSize(m_window, &m_syncedPoints.w, &m_syncedPoints.h);
    // Screen::width is read after SyncScreenSize has run. A screen 2560 pixels wide in a window of
    // 1280 points gives 2.0; a window reporting no width falls back to 1.0 instead of dividing by
    // zero.
    const float pixelsPerPoint = m_syncedPoints.w > 0 ? float(Screen::width()) / float(m_syncedPoints.w) : 1.0f;
    Input::SetScreenMapping(Screen::width(), Screen::height(), pixelsPerPoint);
    SyncRefreshRate();
}

void WindowRunner::SyncSizeIfChanged() {
    // A change of size that comes without its event (seen around leaving full screen) still lays
    // the picture out again: the sizes are compared every frame, which costs two cached reads.
    int width = 0, height = 0, points = 0, pointsHigh = 0;
    SDL_Renderer* sdl = m_loop.scene().GetService<Renderer>().sdl();
    if (!sdl || SDL_GetRendererOutputSize(sdl, &width, &height) != 0) return;
    SDL_GetWindowSize(m_window, &points, &pointsHigh);
    // Pixels and points are both compared, since a different display density can change one while
    // the other stays the same.
    if (width != Screen::width() || height != Screen::height() || points != m_syncedPoints.w || pointsHigh != m_syncedPoints.h) {
        SyncSize();
    }
}

void WindowRunner::SyncRefreshRate() {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(m_window);
    const bool known = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0;
    const double before = m_pacer.refreshRate();
    // An unreadable display mode and a mode with an unspecified rate, which SDL reports as 0, both
    // reach the pacer as 0.
    m_pacer.SetRefreshRate(known ? double(mode.refresh_rate) : 0.0);
    // Besides changes, the rate is logged while no frame has run, so the starting rate shows even
    // when it equals the pacer's initial one.
    if (m_pacer.refreshRate() != before || Time::frameCount() == 0) {
        Log::Debug("frames", "frames held to " + std::to_string(int(m_pacer.refreshRate() + 0.5)) + " a second" +
                                 (known && mode.refresh_rate > 0 ? "" : " (the display does not say its refresh rate)"));
    }
}

void WindowRunner::SyncTitle() {
    if (Window::titleVersion() == m_titleVersion) return;
    m_titleVersion = Window::titleVersion();
    SDL_SetWindowTitle(m_window, Window::title().c_str());
}

void WindowRunner::RememberSize() {
    // A full-screen size must not replace the windowed one, which RememberedSize reads back when
    // full screen ends and at the next start.
    if (!m_window || (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return;
    int width = 0, height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    if (width <= 0 || height <= 0) return;
    PlayerPrefs::SetInt(kWidthKey, width);
    PlayerPrefs::SetInt(kHeightKey, height);
}

}  // namespace engine
