#pragma once
#include "engine/core/Math.h"

/// Blood effects are given a spray rotation in Euler degrees, (-33, 90, 0) or (-33, -90, 0): a turn
/// that points the effect's local +z up and to one side, as a 3D particle burst would be aimed. Our
/// effects are flat sprites, which a y turn of 90 would show edge-on, so the same aim is drawn as a
/// tilt about z plus a left-right mirror.
class BloodSpray {
public:
    /// The world direction the spray rotation aims the effect's local +z at (x and y only).
    static engine::Vec2 Direction(engine::Vec3 sprayEuler);
    /// The flat rotation that shows that aim: tilted by the direction's elevation and mirrored
    /// (y = 180) when it points left.
    static engine::Quat FlatRotation(engine::Vec3 sprayEuler);
};
