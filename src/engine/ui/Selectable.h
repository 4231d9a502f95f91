#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace engine {

class Graphic;

/// Base of the UI elements a press works (buttons, input fields): whether they respond, and the
/// tint their graphic shows while pressed or switched off. The UI system calls the pointer hooks.
class Selectable : public Component {
public:
    /// The graphic that shows the state; the first graphic on this object when left empty.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color pressedColor = Color{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor = Color{0.78f, 0.78f, 0.78f, 0.5f};

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    /// A press that began on this element is held.
    bool isPressed() const { return m_pressed; }

    /// A press began on the element.
    virtual void OnPointerDown();
    /// While the press is held: whether the pointer is over the element (the pressed look follows it).
    void OnPointerOver(bool over);
    /// The press ended, over the element or not.
    virtual void OnPointerUp(bool over);

    void Awake() override;
    void OnDisable() override;

protected:
    void ApplyTint();

private:
    bool m_interactable = true;
    bool m_pressed = false;
    bool m_over = false;
};

}  // namespace engine
