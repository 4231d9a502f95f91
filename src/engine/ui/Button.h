#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

/// Calls its click listeners when a press that began on it is released over it, while interactable.
/// A press on it is the UI's, interactable or not: it never reaches the world behind.
class Button : public Selectable {
public:
    UiEvent<> onClick;

    void OnPointerUp(bool over) override;
    /// A click without the pointer (a key or pad button on the focused button), under the same
    /// conditions as a pointer's.
    void Submit();
};

}  // namespace engine
