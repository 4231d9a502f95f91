#include "content/BotAim.h"

#include <algorithm>
#include <cmath>

using engine::Vec2;

namespace {

/// How much faster than the least reaching speed a throw goes: a flatter, quicker arc.
constexpr float kSpeedMargin = 1.1f;
/// Rounds of the lead search; each one shrinks the miss by about the ratio of the target's speed to
/// the throw's, so a few are plenty.
constexpr int kLeadRounds = 4;
/// The longest throw there is: 45 degrees.
constexpr float kLongestAngle = 0.7853982f;

}  // namespace

const float BotAim::kMinSpeed = BotAim::SpeedOfDrag(BotAim::kShortestDrag);
const float BotAim::kMaxSpeed = BotAim::SpeedOfDrag(BotAim::kLongestDrag);

float BotAim::DragForSpeed(float speed) {
    return engine::Clamp((speed - kBaseForce) * kBaseForce / kForcePerDrag, kShortestDrag, kLongestDrag);
}

std::optional<float> BotAim::LowArcAngle(Vec2 offset, float speed) {
    const float v2 = speed * speed;
    const float root = v2 * v2 - kGravity * (kGravity * offset.x * offset.x + 2.0f * offset.y * v2);
    if (root < 0.0f || offset.x <= 0.0f) return std::nullopt;
    return std::atan((v2 - std::sqrt(root)) / (kGravity * offset.x));
}

BotAim::Launch BotAim::Through(Vec2 offset) {
    const float reach = std::sqrt(kGravity * (offset.y + offset.Length()));
    float speed = engine::Clamp(reach * kSpeedMargin, kMinSpeed, kMaxSpeed);
    std::optional<float> angle = LowArcAngle(offset, speed);
    if (!angle) {
        speed = kMaxSpeed;
        angle = LowArcAngle(offset, speed);
    }
    return {angle.value_or(kLongestAngle), speed};
}

float BotAim::FlightSeconds(Vec2 offset, Launch launch) {
    const float across = launch.speed * std::cos(launch.angle);
    return across > 0.0f ? std::abs(offset.x) / across : 0.0f;
}

BotAim::Launch BotAim::Leading(Vec2 from, Vec2 target, Vec2 velocity, float delay, float nearestX) {
    const auto ahead = [&](float seconds) {
        Vec2 at = target + velocity * seconds;
        // A walker already nearer stands where it is.
        if (at.x < nearestX) at.x = std::min(target.x, nearestX);
        return at;
    };
    Vec2 meet = ahead(delay);
    Launch launch = Through(meet - from);
    for (int round = 0; round < kLeadRounds; ++round) {
        meet = ahead(delay + FlightSeconds(meet - from, launch));
        launch = Through(meet - from);
    }
    return launch;
}
