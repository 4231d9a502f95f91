/*
 * Turns a 3D spray rotation into one that a flat sprite can show, by way of the aim's x and y.
 */
#include "battle/combat/BloodSpray.h"

#include <cmath>

engine::Vec2 BloodSpray::Direction(engine::Vec3 sprayEuler) {
    return engine::Quat::FromEuler(sprayEuler).Rotate({0.0f, 0.0f, 1.0f}).xy();
}

engine::Quat BloodSpray::FlatRotation(engine::Vec3 sprayEuler) {
    const engine::Vec2 aim = Direction(sprayEuler);
    const bool pointsLeft = aim.x < 0.0f;
    // Dropping the sign of x keeps the tilt within -90..90, and the mirror supplies the left side:
    // (-33, -90, 0) becomes (0, 180, 33).
    const float elevation = engine::AngleDegrees({std::fabs(aim.x), aim.y});
    return engine::Quat::FromEuler({0.0f, pointsLeft ? 180.0f : 0.0f, elevation});
}
