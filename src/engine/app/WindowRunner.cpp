#include "engine/app/WindowRunner.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

constexpr int kSmallestSide = 320;
/// Without vertical sync frames are held to about this rate, so a software fallback does not spin.
constexpr double kFallbackFrameSeconds = 1.0 / 60.0;

/// The remembered size, kept within what the desktop can show.
void RememberedSize(int& width, int& height) {
    width = std::max(kSmallestSide, PlayerPrefs::GetInt(WindowRunner::kWidthKey, WindowRunner::kDefaultWidth));
    height = std::max(kSmallestSide * 9 / 16, PlayerPrefs::GetInt(WindowRunner::kHeightKey, WindowRunner::kDefaultHeight));
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        width = std::min(width, usable.w);
        height = std::min(height, usable.h);
    }
}

}  // namespace

WindowRunner::~WindowRunner() {
    Application::SetFullscreenHook({});
    // The renderer draws into the window: it goes first.
    m_loop.scene().GetService<Renderer>().Detach();
    if (m_window) SDL_DestroyWindow(m_window);
    Input::CloseGamepads();
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    Window::Reset();
}

bool WindowRunner::Open(std::string* error) {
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
    renderer.SetDrawPolicy(Renderer::DrawPolicy::EveryFrame);
    m_titleVersion = Window::titleVersion();
    // The window's events are queued for the frame's input step, which this service runs.
    m_loop.scene().GetService<InputSystem>();
    // Controllers are welcome but not needed: without the subsystem the game plays with mouse and keys.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) SDL_LogWarn(SDL_LOG_CATEGORY_INPUT, "no game controllers: %s", SDL_GetError());
    if (Application::IsFullscreen()) ApplyFullscreen(true);
    Application::SetFullscreenHook([this](bool fullscreen) { return ApplyFullscreen(fullscreen); });
    SyncSize();
    return true;
}

std::int64_t WindowRunner::Run(std::optional<std::int64_t> maxFrames) {
    Renderer& renderer = m_loop.scene().GetService<Renderer>();
    const bool vsync = [&] {
        SDL_RendererInfo info;
        return SDL_GetRendererInfo(renderer.sdl(), &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }();
    const double ticksPerSecond = double(SDL_GetPerformanceFrequency());
    Uint64 previous = SDL_GetPerformanceCounter();
    std::int64_t frames = 0;
    while (!Application::IsQuitRequested() && (!maxFrames || frames < *maxFrames)) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) HandleEvent(event);
        if (Application::IsQuitRequested()) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        m_loop.RunFrame(double(now - previous) / ticksPerSecond);
        previous = now;
        SyncTitle();
        renderer.Present();
        PlayerPrefs::SaveIfChanged();
        ++frames;
        if (!vsync) {
            const double spent = double(SDL_GetPerformanceCounter() - now) / ticksPerSecond;
            if (spent < kFallbackFrameSeconds) SDL_Delay(Uint32((kFallbackFrameSeconds - spent) * 1000.0));
        }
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
            if (event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) Application::SetFullscreen(!Application::IsFullscreen());
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SyncSize();
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Window::SetFocus(true);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Window::SetFocus(false);
            break;
        default:
            break;
    }
    Input::HandleSdlEvent(event);
}

bool WindowRunner::ApplyFullscreen(bool fullscreen) {
    const bool now = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (now == fullscreen) return true;
    // Going full screen: keep the windowed size, which is the one to restore next time.
    if (fullscreen) RememberSize();
    if (SDL_SetWindowFullscreen(m_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
    SyncSize();
    return true;
}

void WindowRunner::SyncSize() {
    Renderer& renderer = m_loop.scene().GetService<Renderer>();
    renderer.SyncScreenSize();
    int points = 0, pointsHigh = 0;
    SDL_GetWindowSize(m_window, &points, &pointsHigh);
    const float pixelsPerPoint = points > 0 ? float(Screen::width()) / float(points) : 1.0f;
    Input::SetScreenMapping(Screen::width(), Screen::height(), pixelsPerPoint);
}

void WindowRunner::SyncTitle() {
    if (Window::titleVersion() == m_titleVersion) return;
    m_titleVersion = Window::titleVersion();
    SDL_SetWindowTitle(m_window, Window::title().c_str());
}

void WindowRunner::RememberSize() {
    if (!m_window || (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return;
    int width = 0, height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    if (width <= 0 || height <= 0) return;
    PlayerPrefs::SetInt(kWidthKey, width);
    PlayerPrefs::SetInt(kHeightKey, height);
}

}  // namespace engine
