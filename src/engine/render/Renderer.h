#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/SceneService.h"
#include "engine/render/Painter.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

class ScreenLayer;
class WorldRenderer;

/// The frame's drawing step: every camera in depth order clears its viewport and draws the world
/// renderers it sees, then the screen layers (UI canvases) draw on top. The screen outside every
/// viewport stays black, which makes letterbox bars.
///
/// Without a target (a test that never asked for pixels) nothing is drawn, but renderers still
/// register and trails still sample, so behaviour does not depend on drawing.
class Renderer : public SceneService {
public:
    /// EveryFrame for a window; OnRequest when headless, where only a frame that is asked for (a
    /// screenshot) is drawn.
    enum class DrawPolicy { EveryFrame, OnRequest };
    static constexpr int kOrder = 1000;

    explicit Renderer(Scene& scene);
    ~Renderer() override;
    int Order() const override { return kOrder; }

    /// Draws into an off-screen image of this size with SDL's software renderer (headless runs,
    /// tests, benchmarks) and sets the Screen to it. False (logged) if SDL cannot make one.
    bool UseSoftware(int width, int height);
    /// Draws into the window: accelerated if the machine can, else software. False (logged) if neither.
    bool UseWindow(SDL_Window* window, bool vsync);
    void Detach();
    bool hasTarget() const { return m_renderer != nullptr; }
    SDL_Renderer* sdl() const { return m_renderer; }
    /// Reads the drawing surface's size into Screen; the window runner calls it on every resize.
    void SyncScreenSize();

    void SetDrawPolicy(DrawPolicy policy) { m_policy = policy; }
    DrawPolicy drawPolicy() const { return m_policy; }
    /// Under OnRequest, the next drawing step draws.
    void RequestFrame() { m_frameRequested = true; }
    /// Draws the scene as it is now, whatever the policy.
    void DrawFrame();
    /// Shows the drawn frame in the window (nothing to do off-screen).
    void Present();
    /// Fills the whole drawing surface with one colour and shows it: the window's picture from the
    /// moment it opens until the scene's first frame is drawn.
    void PresentColor(const Color& color);
    /// A copy of the last drawn frame, ARGB8888, that the caller frees; nullptr (logged) on failure.
    SDL_Surface* ReadPixels() const;
    std::int64_t framesDrawn() const { return m_framesDrawn; }

    void Add(WorldRenderer& renderer);
    void Remove(WorldRenderer& renderer);
    void Add(ScreenLayer& layer);
    void Remove(ScreenLayer& layer);
    int rendererCount() const { return int(m_renderers.size()); }
    Painter& painter() { return m_painter; }

    void OnAnimate() override;
    void OnRender() override;

private:
    struct DrawItem {
        int sortingOrder;
        float z;
        std::uint64_t serial;
        WorldRenderer* renderer;
    };
    void SortDrawList();

    SDL_Renderer* m_renderer = nullptr;
    SDL_Surface* m_offscreen = nullptr;
    SDL_Window* m_window = nullptr;
    Painter m_painter;
    DrawPolicy m_policy = DrawPolicy::OnRequest;
    bool m_frameRequested = false;
    std::int64_t m_framesDrawn = 0;
    std::vector<WorldRenderer*> m_renderers;
    std::vector<DrawItem> m_drawList;
    std::vector<ScreenLayer*> m_layers;
};

}  // namespace engine
