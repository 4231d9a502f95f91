#pragma once
#include <SDL_gamecontroller.h>

#include <cstdint>

namespace engine {

/// A button of a game controller, named by its place on an Xbox-style pad (A is the bottom face
/// button on every pad SDL knows). The values are SDL's, so an event maps onto a button without a table.
enum class GamepadButton : std::int32_t {
    A = SDL_CONTROLLER_BUTTON_A,
    B = SDL_CONTROLLER_BUTTON_B,
    X = SDL_CONTROLLER_BUTTON_X,
    Y = SDL_CONTROLLER_BUTTON_Y,
    Back = SDL_CONTROLLER_BUTTON_BACK,
    Start = SDL_CONTROLLER_BUTTON_START,
    LeftStick = SDL_CONTROLLER_BUTTON_LEFTSTICK,
    RightStick = SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    LeftShoulder = SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    RightShoulder = SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    DpadUp = SDL_CONTROLLER_BUTTON_DPAD_UP,
    DpadDown = SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    DpadLeft = SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    DpadRight = SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
};

/// An analogue axis of a game controller. Stick axes read -1..1 with y growing upwards (as screen
/// space does here; SDL's own y grows downwards); triggers read 0 (released) to 1 (fully pulled).
enum class GamepadAxis : std::int32_t {
    LeftX = SDL_CONTROLLER_AXIS_LEFTX,
    LeftY = SDL_CONTROLLER_AXIS_LEFTY,
    RightX = SDL_CONTROLLER_AXIS_RIGHTX,
    RightY = SDL_CONTROLLER_AXIS_RIGHTY,
    LeftTrigger = SDL_CONTROLLER_AXIS_TRIGGERLEFT,
    RightTrigger = SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
};
inline constexpr int kGamepadAxisCount = SDL_CONTROLLER_AXIS_MAX;

enum class GamepadStick { Left, Right };

}  // namespace engine
