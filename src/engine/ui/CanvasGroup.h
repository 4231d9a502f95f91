#pragma once
#include "engine/core/Component.h"

namespace engine {

/// Settings for a whole UI subtree: its opacity (a popup fading in) and whether presses land on it.
class CanvasGroup : public Component {
public:
    /// Multiplies the alpha of every element below, in [0, 1].
    float alpha = 1.0f;
    /// Whether buttons and fields below respond; they still take presses when false.
    bool interactable = true;
    /// When false, presses go through the subtree as if it were not there.
    bool blocksRaycasts = true;
};

}  // namespace engine
