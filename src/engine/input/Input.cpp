/*
 * Turns SDL events and injected input into one per-frame picture of pointer, keys, text and
 * gamepads. Events are translated into a queue as they arrive and change no button, key or axis
 * until BeginFrame clears the last frame's marks, shows the batch to the tap and applies it in
 * order. Those getters then give the same answers until the next BeginFrame, unless RestoreHeld or
 * Reset writes to the shared State directly, past the queue. SetScreenMapping has to come before
 * the pointer events it is meant for, since positions are converted on arrival.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <variant>
#include <vector>

namespace engine {
namespace {

// held lasts until the release; down and up mark a change for one frame. A press and release in
// the same batch leave held false with both marks set.
struct ButtonState {
    bool held = false;
    bool down = false;
    bool up = false;
};

/// Keys or pad buttons: which are held, and which went down, up or repeated since the last frame.
template <class Id>
struct Switches {
    std::set<Id> held, down, up, repeated;

    // A first press enters down and repeated, a further press of a held id only repeated, and a
    // release counts only if the id was held.
    void Apply(Id id, bool pressed) {
        if (pressed) {
            if (!held.contains(id)) down.insert(id);
            held.insert(id);
            repeated.insert(id);
        } else if (held.erase(id)) {
            up.insert(id);
        }
    }
    void BeginFrame() {
        down.clear();
        up.clear();
        repeated.clear();
    }
};

struct State {
    std::vector<InputEvent> queue;
    ButtonState buttons[Input::kButtonCount];
    Vec2 pointer;
    Switches<KeyCode> keys;
    Switches<GamepadButton> pad;
    float axes[kGamepadAxisCount] = {};
    std::string text;
    // Touch: the finger that is the pointer, while one is down.
    bool fingerTracked = false;
    SDL_FingerID finger = 0;
    int widthPixels = 1280;
    int heightPixels = 720;
    float pixelsPerPoint = 1.0f;
    bool textInputActive = false;
    // Without a video subsystem (unit tests) SDL has no clipboard; copy and paste stay in-process.
    std::string localClipboard;
    // Every connected controller is the one player's pad, by SDL's instance id.
    std::map<SDL_JoystickID, SDL_GameController*> gamepads;
    Input::Tap tap;
};

State& state() {
    static State s;
    return s;
}

bool ValidButton(int button) { return button >= 0 && button < Input::kButtonCount; }

void Apply(const PointerEvent& e) {
    State& s = state();
    // Taken before the button check, so an event with an unknown button still moves the pointer.
    s.pointer = e.position;
    if (!ValidButton(e.button)) return;
    ButtonState& b = s.buttons[e.button];
    if (e.kind == PointerEvent::Kind::Press && !b.held) {
        b.held = true;
        b.down = true;
    } else if (e.kind == PointerEvent::Kind::Release && b.held) {
        b.held = false;
        b.up = true;
    }
}

// The repeat flag is not needed here: a repeat is a press of a key that is already held.
void Apply(const KeyEvent& e) { state().keys.Apply(e.key, e.down); }
void Apply(const TextEvent& e) { state().text += e.text; }
void Apply(const PadButtonEvent& e) { state().pad.Apply(e.button, e.down); }
void Apply(const PadAxisEvent& e) { state().axes[int(e.axis)] = Clamp(e.value, -1.0f, 1.0f); }

Vec2 WindowPointToScreen(float x, float y) {
    const State& s = state();
    // Window y grows downwards and screen y upwards: in a 720 pixel high window with 2 pixels per
    // point, y 10 becomes 700.
    return {x * s.pixelsPerPoint, float(s.heightPixels) - y * s.pixelsPerPoint};
}

Vec2 TouchToScreen(float normalizedX, float normalizedY) {
    const State& s = state();
    return {normalizedX * float(s.widthPixels), (1.0f - normalizedY) * float(s.heightPixels)};
}

// SDL numbers the middle button 2 and the right one 3; here right is 1 and middle 2. Other buttons
// give -1, which the caller drops.
int MouseButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

bool HandleTouch(const SDL_TouchFingerEvent& e) {
    State& s = state();
    const Vec2 at = TouchToScreen(e.x, e.y);
    if (e.type == SDL_FINGERDOWN) {
        // Only the first finger is the pointer; others are ignored until it lifts.
        if (s.fingerTracked) return true;
        s.fingerTracked = true;
        s.finger = e.fingerId;
        Input::QueuePointer({PointerEvent::Kind::Press, at, 0});
    } else if (s.fingerTracked && e.fingerId == s.finger) {
        const bool lifted = e.type == SDL_FINGERUP;
        Input::QueuePointer({lifted ? PointerEvent::Kind::Release : PointerEvent::Kind::Move, at, 0});
        // Another finger that is already down does not take over; the next pointer is a finger
        // that lands after this.
        if (lifted) s.fingerTracked = false;
    }
    return true;
}

// The releases go through the queue, so GetKeyUp reports them like real ones.
void ReleaseAllKeys() {
    // A key released while another window had the focus sends no event; without this it would stay held.
    for (KeyCode key : std::vector<KeyCode>(state().keys.held.begin(), state().keys.held.end())) Input::QueueKey(key, false);
}

/// Lets go of every pad button and centres every axis: what a pad that went away or a window that
/// lost the focus would otherwise leave held.
void ReleaseGamepad() {
    const State& s = state();
    for (GamepadButton b : std::vector<GamepadButton>(s.pad.held.begin(), s.pad.held.end())) Input::QueueGamepadButton(b, false);
    for (int axis = 0; axis < kGamepadAxisCount; ++axis) Input::QueueGamepadAxis(GamepadAxis(axis), 0.0f);
}

// SDL's range is uneven, -32768 to 32767, so the lowest value is clamped to -1. Vertical stick
// axes change sign to grow upwards.
float AxisValue(Uint8 axis, Sint16 raw) {
    const float value = Clamp(float(raw) / 32767.0f, -1.0f, 1.0f);
    const bool vertical = axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY;
    return vertical ? -value : value;
}

void OpenGamepad(int deviceIndex) {
    State& s = state();
    // The event brings a device index, while the map is keyed by instance id; the lookup keeps a
    // pad from being opened twice.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0 || s.gamepads.contains(SDL_JoystickGetDeviceInstanceID(deviceIndex))) return;
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) {
        s.gamepads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
    }
}

void CloseGamepad(SDL_JoystickID id) {
    State& s = state();
    const auto found = s.gamepads.find(id);
    if (found == s.gamepads.end()) return;
    SDL_GameControllerClose(found->second);
    s.gamepads.erase(found);
    // Held buttons are pooled over all pads, so one pad leaving lets go of what the others hold
    // too.
    ReleaseGamepad();
}

}  // namespace

bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && state().buttons[button].down; }
bool Input::GetMouseButton(int button) { return ValidButton(button) && state().buttons[button].held; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && state().buttons[button].up; }
Vec3 Input::mousePosition() { return Vec3(state().pointer, 0.0f); }

bool Input::GetKeyDown(KeyCode key) { return state().keys.down.contains(key); }
bool Input::GetKey(KeyCode key) { return state().keys.held.contains(key); }
bool Input::GetKeyUp(KeyCode key) { return state().keys.up.contains(key); }
bool Input::GetKeyDownOrRepeat(KeyCode key) { return state().keys.repeated.contains(key); }

bool Input::GetButtonDown(GamepadButton button) { return state().pad.down.contains(button); }
bool Input::GetButton(GamepadButton button) { return state().pad.held.contains(button); }
bool Input::GetButtonUp(GamepadButton button) { return state().pad.up.contains(button); }
float Input::GetAxis(GamepadAxis axis) { return state().axes[int(axis)]; }

Vec2 Input::GetStick(GamepadStick stick) {
    const bool left = stick == GamepadStick::Left;
    const Vec2 raw{GetAxis(left ? GamepadAxis::LeftX : GamepadAxis::RightX), GetAxis(left ? GamepadAxis::LeftY : GamepadAxis::RightY)};
    // The length of the tilt is tested, not each axis. With a dead zone of 0.2, a tilt of 0.6
    // would come out as 0.5, and a corner reading of (1, 1) is cut to length 1.
    const float tilt = raw.Length();
    if (tilt <= kStickDeadZone) return {};
    // Rescaled past the dead zone, so the tilt still runs smoothly from 0 to 1.
    return raw * (std::min(1.0f, (tilt - kStickDeadZone) / (1.0f - kStickDeadZone)) / tilt);
}

int Input::gamepadCount() { return int(state().gamepads.size()); }
const std::string& Input::inputString() { return state().text; }

void Input::QueuePointer(const PointerEvent& event) { state().queue.emplace_back(event); }
void Input::QueueKey(KeyCode key, bool down, bool repeat) { state().queue.emplace_back(KeyEvent{key, down, repeat}); }
// The text is copied, as the caller's buffer may be gone by BeginFrame.
void Input::QueueText(std::string_view utf8) { state().queue.emplace_back(TextEvent{std::string(utf8)}); }
void Input::QueueGamepadButton(GamepadButton button, bool down) { state().queue.emplace_back(PadButtonEvent{button, down}); }
void Input::QueueGamepadAxis(GamepadAxis axis, float value) { state().queue.emplace_back(PadAxisEvent{axis, value}); }

// True means the event was input and is dealt with, even if it was dropped, such as a side mouse
// button. False leaves it to the caller.
bool Input::HandleSdlEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also reports touches as mouse events; the finger events below already carry them.
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;
            const int button = MouseButtonIndex(event.button.button);
            if (button < 0) return true;
            const auto kind = event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Press : PointerEvent::Kind::Release;
            QueuePointer({kind, WindowPointToScreen(float(event.button.x), float(event.button.y)), button});
            return true;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            QueuePointer({PointerEvent::Kind::Move, WindowPointToScreen(float(event.motion.x), float(event.motion.y)), 0});
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return HandleTouch(event.tfinger);
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A phone's back button is the desktop's Escape: one back/pause key for the game.
            const SDL_Keycode sym = event.key.keysym.sym == SDLK_AC_BACK ? SDLK_ESCAPE : event.key.keysym.sym;
            QueueKey(KeyCode(sym), event.type == SDL_KEYDOWN, event.key.repeat != 0);
            return true;
        }
        case SDL_TEXTINPUT:
            QueueText(event.text.text);
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            OpenGamepad(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseGamepad(event.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            QueueGamepadButton(GamepadButton(event.cbutton.button), event.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            // Guards the axes array, which Apply indexes by this number.
            if (event.caxis.axis >= kGamepadAxisCount) return true;
            QueueGamepadAxis(GamepadAxis(event.caxis.axis), AxisValue(event.caxis.axis, event.caxis.value));
            return true;
        case SDL_WINDOWEVENT:
            if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
            ReleaseAllKeys();
            ReleaseGamepad();
            return true;
        default:
            return false;
    }
}

void Input::SetScreenMapping(int widthPixels, int heightPixels, float pixelsPerPoint) {
    State& s = state();
    // Sizes are kept at 1 or more, and a scale that is not positive becomes 1. Events already
    // queued keep the positions worked out with the old mapping.
    s.widthPixels = std::max(1, widthPixels);
    s.heightPixels = std::max(1, heightPixels);
    s.pixelsPerPoint = pixelsPerPoint > 0.0f ? pixelsPerPoint : 1.0f;
}

void Input::SetTextInputActive(bool active) {
    State& s = state();
    // Calls that change nothing stop here, so SDL is told only on a switch.
    if (s.textInputActive == active) return;
    s.textInputActive = active;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (active) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

std::string Input::GetClipboardText() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return state().localClipboard;
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
}

void Input::SetClipboardText(std::string_view text) {
    // A string_view need not end in a zero byte, which SDL's C string requires.
    const std::string copy(text);
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        state().localClipboard = copy;
    } else {
        SDL_SetClipboardText(copy.c_str());
    }
}

void Input::SetTap(Tap tap) { state().tap = std::move(tap); }

// Empties the queue, so the next BeginFrame will not apply these events.
std::vector<InputEvent> Input::TakeQueued() { return std::exchange(state().queue, {}); }

// A snapshot of what is held, without the one-frame marks, the text or the queued events.
HeldInput Input::Held() {
    const State& s = state();
    HeldInput held;
    held.pointer = s.pointer;
    for (int i = 0; i < kButtonCount; ++i) held.buttons[size_t(i)] = s.buttons[i].held;
    held.keys.assign(s.keys.held.begin(), s.keys.held.end());
    held.pad.assign(s.pad.held.begin(), s.pad.held.end());
    std::copy(std::begin(s.axes), std::end(s.axes), held.axes.begin());
    return held;
}

void Input::RestoreHeld(const HeldInput& held) {
    State& s = state();
    s.pointer = held.pointer;
    // Restored as held but not down, so GetMouseButtonDown does not fire, while a later release
    // still reports up.
    for (int i = 0; i < kButtonCount; ++i) s.buttons[i] = {held.buttons[size_t(i)], false, false};
    s.keys = {};
    s.keys.held.insert(held.keys.begin(), held.keys.end());
    s.pad = {};
    s.pad.held.insert(held.pad.begin(), held.pad.end());
    for (int axis = 0; axis < kGamepadAxisCount; ++axis) s.axes[axis] = Clamp(held.axes[size_t(axis)], -1.0f, 1.0f);
    s.text.clear();
}

void Input::BeginFrame() {
    State& s = state();
    // Cleared before the new events are applied; afterwards it would wipe their marks too.
    for (ButtonState& b : s.buttons) b.down = b.up = false;
    s.keys.BeginFrame();
    s.pad.BeginFrame();
    s.text.clear();
    std::vector<InputEvent> events;
    // The queue is emptied first, so events queued while the tap runs wait for the next frame.
    events.swap(s.queue);
    if (s.tap) s.tap(events);
    // The variant's type picks the Apply overload. Order matters: release then press of a held key
    // marks both up and down and leaves it held.
    for (const InputEvent& e : events) std::visit([](const auto& event) { Apply(event); }, e);
}

// Drops held input, marks, queued events, text, the tracked finger and the local clipboard, but
// carries the screen mapping over.
void Input::Reset() {
    State& s = state();
    const int width = s.widthPixels, height = s.heightPixels;
    const float ppp = s.pixelsPerPoint;
    // The controllers stay open: they are the devices, not their state.
    auto gamepads = std::move(s.gamepads);
    // So does the tap: it belongs to whoever set it.
    auto tap = std::move(s.tap);
    s = State{};
    s.tap = std::move(tap);
    s.widthPixels = width;
    s.heightPixels = height;
    s.pixelsPerPoint = ppp;
    s.gamepads = std::move(gamepads);
}

void Input::CloseGamepads() {
    State& s = state();
    for (const auto& [id, pad] : s.gamepads) SDL_GameControllerClose(pad);
    s.gamepads.clear();
    // Only queues the releases; the buttons read as held until the next BeginFrame.
    ReleaseGamepad();
}

}  // namespace engine
