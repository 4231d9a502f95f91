/*
 * Keeps the interactable, pressed and over flags and turns them into one tint on the graphic. Each
 * method that changes a flag ends in ApplyTint, so no per-frame update is needed.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::Awake() { ApplyTint(); }

void Selectable::SetInteractable(bool interactable) {
    m_interactable = interactable;
    // Drops a held press, so switching back on does not bring back the pressed look.
    if (!interactable) m_pressed = false;
    ApplyTint();
}

void Selectable::OnPointerDown() {
    m_pressed = true;
    m_over = true;
    ApplyTint();
}

void Selectable::OnPointerOver(bool over) {
    if (m_over == over) return;
    m_over = over;
    ApplyTint();
}

void Selectable::OnPointerUp(bool) {
    m_pressed = false;
    ApplyTint();
}

void Selectable::OnDisable() {
    m_pressed = false;
    ApplyTint();
}

void Selectable::ApplyTint() {
    // Looked up late, so the graphic may be added after the button.
    Graphic* graphic = targetGraphic ? targetGraphic.get() : gameObject().GetComponent<Graphic>();
    if (!graphic) return;
    if (!m_interactable) {
        graphic->SetStateTint(disabledColor);
    } else {
        // Dragging off a held element shows the normal colour; dragging back restores the pressed
        // one.
        graphic->SetStateTint(m_pressed && m_over ? pressedColor : normalColor);
    }
}

}  // namespace engine
