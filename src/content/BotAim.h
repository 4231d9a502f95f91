#pragma once
#include <optional>

#include "engine/core/Math.h"

/// The built-in player's throw solving: the launch that carries a throw to a target, and, for a
/// target on the move, to where that target will be when the throw gets there — as a player learns
/// to lead a walking enemy. Pure arithmetic on the throw's ballistics, so it can be checked alone.
class BotAim {
public:
    /// The thrown projectile's fall, units/s²: mass 1 at gravity scale 3.
    static constexpr float kGravity = 29.4f;
    /// The aiming input's force rule, F = 5 + D x 22 / 5 with the drag D in [0.2, 7] units; the force
    /// is the launch speed of a projectile of mass 1.
    static constexpr float kBaseForce = 5.0f, kForcePerDrag = 22.0f, kShortestDrag = 0.2f, kLongestDrag = 7.0f;
    static constexpr float SpeedOfDrag(float drag) { return kBaseForce + drag * kForcePerDrag / kBaseForce; }
    /// The drag, within the drags that count, that throws at this launch speed.
    static float DragForSpeed(float speed);

    /// The launch speeds the aiming input can give (5.88 to 35.8 units/s).
    static const float kMinSpeed, kMaxSpeed;

    struct Launch {
        /// Radians above the horizontal.
        float angle = 0.0f;
        float speed = 0.0f;
    };

    /// The launch angle that carries a throw of this speed through the offset, on the lower arc;
    /// none when the speed cannot reach it (or the offset is not ahead).
    static std::optional<float> LowArcAngle(engine::Vec2 offset, float speed);
    /// A low, quick launch through the offset: just above the least speed that reaches it, or the
    /// longest throw there is when nothing reaches it.
    static Launch Through(engine::Vec2 offset);
    /// Seconds a launch takes to cover the offset's horizontal distance.
    static float FlightSeconds(engine::Vec2 offset, Launch launch);
    /// The launch from `from` that meets a target now at `target`, moving at `velocity` (units/s),
    /// when the throw leaves the hand `delay` seconds from now; the target comes no nearer than
    /// `nearestX` (where walkers stop). The meeting point is found by a few rounds of aiming where
    /// the target will be after the last round's flight time.
    static Launch Leading(engine::Vec2 from, engine::Vec2 target, engine::Vec2 velocity, float delay, float nearestX);
};
