#pragma once
#include "engine/core/Math.h"

/// The arc of an enemy throw: the quadratic curve from a start point (t = 0) to a target (t = 1)
/// whose control point stands `_high` world units above the midpoint of the two. t is not limited
/// to 0..1: past 1 the curve goes on along the same parabola beyond the target.
class Bezier {
public:
    /// Last result, world units.
    engine::Vec2 vBezier{};
    /// Last control point, world units.
    engine::Vec2 vTemp{};
    /// Last 1 - t.
    float _detal = 0.0f;

    /// B(t) = (1 - t)^2 from + 2 (1 - t) t C + t^2 to, with C = midpoint + (0, _high).
    engine::Vec2 GetBezier(engine::Vec2 _from, engine::Vec2 _to, float _high, float _time);
};
