/*
 * Fires onClick from pointer releases and from Submit.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerUp(bool over) {
    // Decided before the base handles the release, which may change isPressed().
    const bool clicked = over && isPressed() && interactable() && isActiveAndEnabled();
    Selectable::OnPointerUp(over);
    if (clicked) onClick.Invoke();
}

void Button::Submit() {
    if (interactable() && isActiveAndEnabled()) onClick.Invoke();
}

}  // namespace engine
