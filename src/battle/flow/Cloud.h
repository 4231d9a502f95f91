#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

/// A background cloud: drifts left at its own speed and, on reaching the left edge of the
/// battlefield (x = -12), comes back in at the right edge (x = 12) at the same height.
class Cloud : public engine::Component {
public:
    void Start() override;
    void Update() override;

    /// Drift speed in world units per second of game time, drawn in [0.1, 0.5] at start.
    float speed() const { return fSpeed; }

private:
    engine::Vec3 vTargetPos;
    engine::Vec3 vOriginalPos;
    engine::Vec3 vCurrentPos;
    float fSpeed = 0.0f;
};
