#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneService.h"
#include "engine/input/InputSystem.h"

namespace engine {

class Graphic;
class InputField;
class Selectable;

/// Routes the pointer: the UI sees a press first, and the topmost raycast target under it (a
/// button, a field, an open popup's panel) takes it. Only a press no UI element took goes on to the
/// world, as OnMouseDown on the object whose collider lies under the pointer nearest the camera.
/// A button clicks when the press that began on it ends over it. Keeps the focused input field
/// and feeds it the frame's typing.
class UiSystem : public SceneService {
public:
    /// Right after the devices are read.
    static constexpr int kOrder = InputSystem::kOrder + 10;

    explicit UiSystem(Scene& scene);
    int Order() const override { return kOrder; }

    /// Whether the press that began this frame landed on the UI.
    bool pressTakenByUi() const { return m_pressTaken; }
    /// The topmost raycast target under a screen point (pixels, origin bottom-left), or nullptr.
    Graphic* Raycast(Vec2 screen) const;
    InputField* focused() const { return m_focused.get(); }
    /// Moves the focus (an input field calls this when it activates); the previous field ends its edit.
    void Focus(InputField* field);

    void OnInput() override;
    void OnPointerPress() override;

private:
    struct Hit {
        Graphic* graphic = nullptr;
        bool interactable = true;
    };
    Hit RaycastHit(Vec2 screen) const;
    bool IsOver(Vec2 screen, const Selectable& selectable) const;
    void PressBegan(Vec2 screen);

    Ref<Selectable> m_pressed;
    Ref<InputField> m_focused;
    bool m_pressTaken = false;
};

}  // namespace engine
