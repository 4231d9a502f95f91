#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

/// A gentle, endless swell and shrink of an effect's drawing, on game time, so a lasting effect
/// (a guard bubble, a glow) looks alive. It owns its object's scale.
class Pulse : public engine::Component {
public:
    /// Largest change of the scale either way, as a fraction of the object's own scale (0..1).
    float amplitude = 0.05f;
    /// Seconds of game time of one swell and shrink, > 0.
    float period = 1.0f;

    void OnEnable() override;
    void Update() override;

private:
    float m_elapsed = 0.0f;
    engine::Vec3 m_baseScale{1, 1, 1};
    bool m_baseKnown = false;
};
