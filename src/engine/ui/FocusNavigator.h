#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneService.h"
#include "engine/render/CameraView.h"
#include "engine/render/Color.h"
#include "engine/render/ScreenLayer.h"
#include "engine/ui/UiSystem.h"

namespace engine {

class Button;

/// Lets keys and a pad's d-pad work the UI. Among the buttons a press could reach right now
/// (active, enabled, interactable, and topmost at their centre, so an open popup's panel hides the
/// buttons behind it) one holds the focus: the arrows and the d-pad move it to the nearest button
/// in that direction (a push of the left stick does as the d-pad, once per push), Tab and
/// Shift+Tab in reading order, and Return, Space or the pad's A button click it. A frame is drawn
/// round the focused button.
///
/// The focus shows with the first navigation key and hides when the pointer presses, so a mouse
/// player sees no frame. It stands still while a text field has the typing, and the game switches
/// it off where the same keys do other work (aiming in a battle).
class FocusNavigator : public SceneService, public ScreenLayer {
public:
    /// After the UI system, which brings the canvases up to the screen size first.
    static constexpr int kOrder = UiSystem::kOrder + 5;

    /// Left-stick tilt (0..1) that counts as a push.
    static constexpr float kStickPush = 0.5f;

    /// The frame's colour and its width, in screen pixels.
    Color frameColor = Color::FromBytes(255, 214, 64);
    float frameWidth = 4.0f;

    explicit FocusNavigator(Scene& scene);
    int Order() const override { return kOrder; }

    bool enabled() const { return m_enabled; }
    /// Off, nothing is focused or drawn and the keys are left to the game.
    void SetEnabled(bool enabled);
    /// The focused button while the focus shows, else nullptr.
    Button* focused() const;
    /// Shows the focus on this button (nullptr hides it).
    void Focus(Button* button);

    /// The buttons the focus can go to now, in reading order (top row first, left to right).
    std::vector<Button*> Reachable() const;
    /// A button's rectangle on the screen, in pixels (origin bottom-left).
    static ScreenRect ScreenBounds(const Button& button);

    void OnInput() override;
    int layerOrder() const override;
    void DrawScreen(Painter& painter) override;

private:
    bool IsReachable(const Button& button) const;
    /// The direction the arrows, the d-pad or a fresh stick push ask for this frame (y up); zero for none.
    Vec2 AskedDirection();
    /// The best button from the focused one in that direction; nullptr if none lies that way.
    Button* Neighbour(const std::vector<Button*>& reachable, Vec2 direction) const;
    Button* Step(const std::vector<Button*>& reachable, int offset) const;

    Ref<Button> m_focused;
    bool m_enabled = true;
    /// The stick was pushed past kStickPush last frame.
    bool m_stickPushed = false;
};

}  // namespace engine
