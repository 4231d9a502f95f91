#pragma once
#include "engine/core/Component.h"

namespace engine {

/// Clips the drawing of everything below its object to its rectangle (its bounding box on screen when
/// rotated), and presses outside it do not land on what it hides. Nested masks intersect.
class RectMask2D : public Component {};

}  // namespace engine
