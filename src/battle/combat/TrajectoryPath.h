#pragma once
#include "engine/core/Math.h"

/// The closed-form flight of a thrown projectile with launch speed v along an angle, under the
/// gravity of a thrown body (mass 1, gravity scale 3: 29.4 world units per second squared).
class TrajectoryPath {
public:
    /// Gravity of the preview, world units per second squared.
    float _g = 29.4f;
    /// The last position computed, world units.
    engine::Vec2 _POS{};

    /// Where a body launched from _originalPos at _orignalAngle degrees (counter-clockwise from +x)
    /// with speed _vectoryOriginal (units per second) is after _atTime seconds.
    engine::Vec2 GetTrajectoryPos(engine::Vec2 _originalPos, float _orignalAngle, float _vectoryOriginal, float _atTime);
};
