#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/app/FramePacer.h"
#include "engine/render/Color.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

class FrameLoop;

/// Runs the program in a desktop window "Arcfall": resizable, sharp on high-density displays,
/// full screen as Application says (asked for before the window opened or at any time since; F11
/// switches it), Escape reaches the game as its back/pause key, and closing the window
/// quits the way Application::Quit does (the scene is then torn down, so the game saves). The
/// window's size is remembered in the settings for the next start, and every change of size (full
/// screen included) lays the picture out again. Frames take real time, held to the display's
/// refresh rate (FramePacer). The title follows Window::title, the focus is reported to Window,
/// and game controllers are opened as they connect.
class WindowRunner {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
    /// Settings keys of the remembered window size, in points.
    static constexpr const char* kWidthKey = "WindowWidth";
    static constexpr const char* kHeightKey = "WindowHeight";

    explicit WindowRunner(FrameLoop& loop) : m_loop(loop) {}
    ~WindowRunner();
    WindowRunner(const WindowRunner&) = delete;
    WindowRunner& operator=(const WindowRunner&) = delete;

    /// Opens the window and its renderer, and shows it filled with firstColor until the first frame
    /// is drawn (the game's loading colour: the game may still have its data to read and its first
    /// scene to build). False with error saying why.
    bool Open(std::string* error, const Color& firstColor = Color::black());
    /// Runs until the program quits or maxFrames frames have run. Returns the frames run.
    std::int64_t Run(std::optional<std::int64_t> maxFrames);
    /// The SDL window, once open.
    SDL_Window* sdl() const { return m_window; }

    /// What a frame does with each window event before the frame runs; for a runner that owns the
    /// frames instead of Run (a browser page).
    void HandleEvent(const SDL_Event& event);
    /// Applies a title the game changed during the frame.
    void SyncTitle();

private:
    bool ApplyFullscreen(bool fullscreen);
    void SyncSize();
    /// Syncs the size when the window or its drawing surface changed size unannounced.
    void SyncSizeIfChanged();
    void SyncRefreshRate();
    void RememberSize();

    FrameLoop& m_loop;
    SDL_Window* m_window = nullptr;
    std::uint64_t m_titleVersion = 0;
    struct Points {
        int w = 0, h = 0;
    };
    /// The window's size in points when the screen was last synced.
    Points m_syncedPoints;
    FramePacer m_pacer;
};

}  // namespace engine
