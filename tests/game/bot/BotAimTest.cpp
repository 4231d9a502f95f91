/*
 * Checks the bot's aiming by flying its throws in a small simulation. BotAim::Leading picks an
 * angle and a speed for a moving target, and Miss steps the flight and the walker forward together
 * to measure how far apart they are when the throw reaches the walker. The last test covers
 * targets that are out of reach or behind the thrower.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/BotAim.h"

using engine::Vec2;

namespace {

/// Where a launch from `from` is after `seconds` of free flight.
Vec2 FlightAt(Vec2 from, BotAim::Launch launch, float seconds) {
    return from + Vec2{std::cos(launch.angle), std::sin(launch.angle)} * (launch.speed * seconds) +
           Vec2{0.0f, -0.5f * BotAim::kGravity * seconds * seconds};
}

/// How far the throw passes from the walking target when it crosses the target's line of
/// walk across (its x), or a large figure when it never gets there.
float Miss(Vec2 from, BotAim::Launch launch, Vec2 target, Vec2 velocity, float delay, float nearestX) {
    for (float t = 0.0f; t < 3.0f; t += 0.0005f) {
        // The walker has a head start: when the throw has flown for t, the walker has moved for
        // delay + t.
        Vec2 at = target + velocity * (delay + t);
        // A walker stops at nearestX. With a stop at -4, one coming from -2.5 is held at -4, while
        // one starting at -4.5 is held at -4.5 and not pushed back.
        if (at.x < nearestX) at.x = std::min(target.x, nearestX);
        const Vec2 flight = FlightAt(from, launch, t);
        if (flight.x >= at.x) return Vec2::Distance(flight, at);
    }
    return 1e9f;
}

}  // namespace

TEST(BotAim, ALeadingThrowMeetsAWalkerWhereAStillAimWouldMissIt) {
    struct Case {
        const char* name;
        Vec2 target;
        Vec2 velocity;
    };
    const Case cases[] = {
        {"soldier walking in", {6.0f, -2.4f}, {-2.0f, 0.0f}},
        {"soldier without its shield", {9.0f, -2.4f}, {-3.5f, 0.0f}},
        {"thrower climbing its path", {3.0f, 0.0f}, {0.0f, 1.5f}},
        {"far thrower walking away", {5.0f, 1.0f}, {2.0f, 0.0f}},
    };
    const Vec2 from{-6.1f, -2.4f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BotAim::Launch lead = BotAim::Leading(from, c.target, c.velocity, 0.2f, -4.0f);
        // The same aim with zero velocity is the control: it has to miss by more than 0.4, which
        // shows that the hit above comes from leading and not from a generous tolerance.
        const BotAim::Launch still = BotAim::Leading(from, c.target, {}, 0.2f, -4.0f);
        EXPECT_LT(Miss(from, lead, c.target, c.velocity, 0.2f, -4.0f), 0.15f);
        EXPECT_GT(Miss(from, still, c.target, c.velocity, 0.2f, -4.0f), 0.4f);
        EXPECT_GE(lead.speed, BotAim::kMinSpeed);
        EXPECT_LE(lead.speed, BotAim::kMaxSpeed);
    }
}

TEST(BotAim, AWalkerIsMetNoNearerThanWhereItStops) {
    const Vec2 from{-6.1f, -2.4f};
    const Vec2 target{-2.5f, -2.4f}, velocity{-2.0f, 0.0f};
    const float stop = -4.0f;
    const BotAim::Launch lead = BotAim::Leading(from, target, velocity, 0.2f, stop);
    EXPECT_LT(Miss(from, lead, target, velocity, 0.2f, stop), 0.15f);
    // Standing already nearer, it is aimed at where it stands.
    const Vec2 near{-4.5f, -2.4f};
    const BotAim::Launch atNear = BotAim::Leading(from, near, velocity, 0.2f, stop);
    EXPECT_LT(Miss(from, atNear, near, velocity, 0.2f, stop), 0.15f);
}

TEST(BotAim, OutOfReachItThrowsTheLongestThrowThereIs) {
    const BotAim::Launch launch = BotAim::Through({60.0f, 0.0f});
    EXPECT_FLOAT_EQ(launch.speed, BotAim::kMaxSpeed);
    // This is a quarter of pi, or 45 degrees, the angle that carries farthest over level ground.
    EXPECT_NEAR(launch.angle, 0.7853982f, 1e-6f);
    EXPECT_FALSE(BotAim::LowArcAngle({-1.0f, 0.0f}, 10.0f).has_value());
}
