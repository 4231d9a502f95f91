#pragma once
#include "engine/core/Math.h"

namespace engine {

/// Where text sits against its reference point or box, in the usual nine places.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

/// How the lines of a block of text line up with each other.
enum class TextAlignment { Left, Center, Right };

/// The anchor as a fraction of the text's box from its bottom-left corner: (0, 1) is upper left.
constexpr Vec2 AnchorFraction(TextAnchor anchor) {
    const int i = int(anchor);
    return {float(i % 3) * 0.5f, 1.0f - float(i / 3) * 0.5f};
}

/// The line alignment that matches an anchor's column.
constexpr TextAlignment AlignmentOf(TextAnchor anchor) { return TextAlignment(int(anchor) % 3); }

}  // namespace engine
