#include "engine/core/Random.h"

#include <cmath>

namespace engine {
namespace {
std::uint64_t g_seed = 0;
}

std::mt19937_64& Random::Generator() {
    static std::mt19937_64 generator(g_seed);
    return generator;
}

void Random::Seed(std::uint64_t seed) {
    g_seed = seed;
    Generator().seed(seed);
}

std::uint64_t Random::CurrentSeed() { return g_seed; }

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Drawn as 64-bit so that the full int span cannot overflow.
    std::uniform_int_distribution<std::int64_t> dist(lo, std::int64_t(hi) - 1);
    return int(dist(Generator()));
}

float Random::Range(float lo, float hi) {
    if (!(hi > lo)) return lo;
    // 24 random bits give every float step of [0, 1], and 1 itself, so both bounds can come up.
    const auto bits = std::uint32_t(Generator()() >> 40);
    const float unit = float(bits) / float((1u << 24) - 1);
    return std::min(hi, lo + (hi - lo) * unit);
}

float Random::Value() { return Range(0.0f, 1.0f); }

Vec2 Random::insideUnitCircle() {
    const float angle = Range(0.0f, 2.0f * float(M_PI));
    const float radius = std::sqrt(Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace engine
