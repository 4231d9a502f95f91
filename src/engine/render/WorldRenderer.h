#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render/CameraView.h"

namespace engine {

class Painter;

/// Base of everything drawn in the world (sprites, world text, trails). While active and enabled it
/// is drawn by every camera whose culling mask has its object's layer, in this order: ascending
/// sortingOrder, then farther from the camera first (larger z), then the order the renderers were
/// made in.
class WorldRenderer : public Component {
public:
    WorldRenderer();

    /// Higher draws on top; negative values draw behind the default 0.
    int sortingOrder = 0;

    /// Draws into the camera's view. Called during the frame's drawing step only; must not change
    /// the scene.
    virtual void Draw(Painter& painter, const CameraView& view) = 0;
    /// Sampling that must happen every frame even when nothing is drawn (trails), after animation.
    virtual void LateTick() {}

    std::uint64_t drawSerial() const { return m_serial; }

    /// Subclasses that override these call them first.
    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t m_serial;
};

}  // namespace engine
