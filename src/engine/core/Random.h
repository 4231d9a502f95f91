#pragma once
#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace engine {

/// The one random generator of the whole program. Every draw goes through it, so a seed and a
/// recorded input replay a battle exactly.
class Random {
public:
    static void Seed(std::uint64_t seed);
    static std::uint64_t CurrentSeed();
    /// An integer in [lo, hi): the upper bound is never drawn. Returns lo when hi <= lo.
    static int Range(int lo, int hi);
    /// A float in [lo, hi], both bounds included. Returns lo when hi <= lo.
    static float Range(float lo, float hi);
    /// A float in [0, 1].
    static float Value();
    /// A point inside the circle of radius 1 around the origin, uniformly spread.
    static Vec2 insideUnitCircle();

private:
    static std::mt19937_64& Generator();
};

}  // namespace engine
