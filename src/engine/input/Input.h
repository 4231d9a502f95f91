#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/GamepadCode.h"
#include "engine/input/KeyCode.h"

union SDL_Event;

namespace engine {

/// One change of a pointer button, in screen pixels with the origin at the bottom-left corner
/// (y grows upwards, as the camera's screen space does).
struct PointerEvent {
    enum class Kind { Press, Move, Release };
    Kind kind = Kind::Move;
    Vec2 position;
    /// 0 is the pointer (left mouse button or first touch), 1 the right and 2 the middle button.
    int button = 0;
};

struct KeyEvent {
    KeyCode key = KeyCode::None;
    bool down = false;
    bool repeat = false;
};
struct TextEvent {
    std::string text;
};
struct PadButtonEvent {
    GamepadButton button = GamepadButton::A;
    bool down = false;
};
struct PadAxisEvent {
    GamepadAxis axis = GamepadAxis::LeftX;
    float value = 0.0f;
};
/// One device event as the frame's input step applies it.
using InputEvent = std::variant<PointerEvent, KeyEvent, TextEvent, PadButtonEvent, PadAxisEvent>;

/// What the devices hold between frames: enough to put the input layer back where it was.
struct HeldInput {
    Vec2 pointer;
    std::array<bool, 3> buttons{};
    std::vector<KeyCode> keys;
    std::vector<GamepadButton> pad;
    std::array<float, kGamepadAxisCount> axes{};
};

/// The devices as the game reads them, one consistent picture per frame. Events arrive at any time
/// (SDL events, the scripted pointer) and are queued; the frame's input step applies them all at
/// once, so "down this frame" and "up this frame" hold from one input step to the next.
///
/// The mouse's left button and the first finger on a touch screen are one pointer, button 0.
/// Every connected game controller is one pad: the game has one player.
class Input {
public:
    static constexpr int kButtonCount = 3;
    /// Stick tilt (0..1) below which GetStick reads zero: worn sticks rest a little off centre.
    static constexpr float kStickDeadZone = 0.2f;

    /// The button went down since the previous frame.
    static bool GetMouseButtonDown(int button);
    /// The button is held at the end of this frame's input.
    static bool GetMouseButton(int button);
    /// The button was released since the previous frame.
    static bool GetMouseButtonUp(int button);
    /// The pointer's screen position in pixels (origin bottom-left, z always 0).
    static Vec3 mousePosition();

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// Pressed this frame or repeated by the keyboard's auto-repeat (editing keys in text fields).
    static bool GetKeyDownOrRepeat(KeyCode key);
    static bool controlHeld() { return GetKey(KeyCode::LeftControl) || GetKey(KeyCode::RightControl); }
    /// The text typed since the previous frame, UTF-8.
    static const std::string& inputString();

    /// A pad button went down since the previous frame / is held / was released since then.
    static bool GetButtonDown(GamepadButton button);
    static bool GetButton(GamepadButton button);
    static bool GetButtonUp(GamepadButton button);
    /// The axis as last reported (see GamepadAxis for ranges and directions); 0 without a pad.
    static float GetAxis(GamepadAxis axis);
    /// A stick's position with the dead zone taken out: zero inside kStickDeadZone, then a tilt
    /// (length) from 0 to 1 in the stick's direction, y up.
    static Vec2 GetStick(GamepadStick stick);
    /// Controllers connected and opened.
    static int gamepadCount();

    /// Feeding. Every source goes through these queues, so the scripted pointer and SDL's events
    /// produce exactly the same frame state.
    static void QueuePointer(const PointerEvent& event);
    static void QueueKey(KeyCode key, bool down, bool repeat = false);
    static void QueueText(std::string_view utf8);
    static void QueueGamepadButton(GamepadButton button, bool down);
    /// value in the axis's range (see GamepadAxis), y up; clamped to -1..1.
    static void QueueGamepadAxis(GamepadAxis axis, float value);
    /// Translates a mouse, touch, keyboard, text or game controller event (opening controllers as
    /// they connect, once the controller subsystem is started); returns false for any other event.
    static bool HandleSdlEvent(const SDL_Event& event);
    /// How SDL's window coordinates map to screen pixels: the drawable size and the ratio of
    /// drawable pixels to window points (above 1 on a high-DPI display).
    static void SetScreenMapping(int widthPixels, int heightPixels, float pixelsPerPoint);

    /// Asks the platform for typed text (an on-screen keyboard on a phone) while a field is focused.
    static void SetTextInputActive(bool active);
    static std::string GetClipboardText();
    static void SetClipboardText(std::string_view text);

    /// Sees the events of every input step before they are applied, and may change them: a replay
    /// recorder copies them, a replay player puts the recorded ones in their place. Empty for none.
    using Tap = std::function<void(std::vector<InputEvent>& events)>;
    static void SetTap(Tap tap);
    /// Takes the events queued so far away from the next input step (a replay player reads the live
    /// devices for its own controls this way, so they never reach the game).
    static std::vector<InputEvent> TakeQueued();
    /// What is held now, and putting that back (queued events are left as they are).
    static HeldInput Held();
    static void RestoreHeld(const HeldInput& held);

    /// The frame's input step: applies everything queued since the previous one.
    static void BeginFrame();
    /// Forgets all state and queued events (a fresh program or test); open controllers stay open.
    static void Reset();
    /// Closes every open controller (before the controller subsystem stops).
    static void CloseGamepads();
};

}  // namespace engine
