#pragma once

namespace engine {

class Painter;

/// Something drawn over the world after every camera, such as a UI canvas. Layers draw in ascending
/// layerOrder, then in the order they were added.
class ScreenLayer {
public:
    virtual ~ScreenLayer() = default;
    virtual int layerOrder() const = 0;
    /// Draws in screen space. Called during the frame's drawing step only; must not change the scene.
    virtual void DrawScreen(Painter& painter) = 0;
};

}  // namespace engine
