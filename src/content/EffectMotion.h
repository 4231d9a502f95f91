#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

/// The life of a short visual effect, restarted each time its object is activated: it grows (or
/// shrinks) from one scale to another, drifts, and fades out, over a time of game seconds. Pooled
/// effects end by their TimeLife; this only animates them.
class EffectMotion : public engine::Component {
public:
    /// Seconds of game time the motion takes.
    float duration = 0.5f;
    float startScale = 1.0f;
    float endScale = 1.0f;
    /// Drift in world units per second.
    engine::Vec2 velocity{0, 0};
    /// Fades from opaque to clear over the second half of the motion.
    bool fadeOut = true;

    void OnEnable() override;
    void Update() override;

private:
    void Apply(float progress);
    float m_elapsed = 0.0f;
    engine::Vec3 m_baseScale{1, 1, 1};
    bool m_baseKnown = false;
};

/// A UI element's pop when it appears: it starts bigger (or smaller) and settles to its size.
class AppearPop : public engine::Component {
public:
    float startScale = 1.5f;
    /// Seconds the pop takes, of game time unless realTime is set.
    float duration = 0.2f;
    /// Counts real time: a popup's window must settle while the battle under it has time stopped.
    bool realTime = false;

    void OnEnable() override;
    void Update() override;

private:
    float m_elapsed = 0.0f;
};
