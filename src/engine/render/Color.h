#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

/// A colour with straight (not premultiplied) alpha, each channel in [0, 1].
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    /// From 0..255 channels, as art tools write them.
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return {float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, float(a) / 255.0f};
    }

    /// Channel-wise product: a tint applied to a colour.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
    static Color Lerp(const Color& from, const Color& to, float t) {
        return {engine::Lerp(from.r, to.r, t), engine::Lerp(from.g, to.g, t), engine::Lerp(from.b, to.b, t),
                engine::Lerp(from.a, to.a, t)};
    }
    /// A channel as a byte, clamped and rounded.
    static std::uint8_t ToByte(float channel) { return std::uint8_t(Clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f); }
};

}  // namespace engine
