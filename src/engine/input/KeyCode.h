#pragma once
#include <SDL_keycode.h>

#include <cstdint>

namespace engine {

/// A keyboard key, by the character it types where it has one. The values are SDL's key codes, so an
/// SDL event maps onto a key without a table. Escape is also the back key (Android's back button
/// arrives as Escape, and the desktop uses it to pause or go back).
enum class KeyCode : std::int32_t {
    None = SDLK_UNKNOWN,
    Backspace = SDLK_BACKSPACE,
    Tab = SDLK_TAB,
    Return = SDLK_RETURN,
    KeypadEnter = SDLK_KP_ENTER,
    Escape = SDLK_ESCAPE,
    Space = SDLK_SPACE,
    Delete = SDLK_DELETE,
    Alpha0 = SDLK_0,
    Alpha1 = SDLK_1,
    Alpha9 = SDLK_9,
    A = SDLK_a,
    C = SDLK_c,
    V = SDLK_v,
    X = SDLK_x,
    Z = SDLK_z,
    LeftArrow = SDLK_LEFT,
    RightArrow = SDLK_RIGHT,
    UpArrow = SDLK_UP,
    DownArrow = SDLK_DOWN,
    Home = SDLK_HOME,
    End = SDLK_END,
    F11 = SDLK_F11,
    LeftControl = SDLK_LCTRL,
    RightControl = SDLK_RCTRL,
    LeftShift = SDLK_LSHIFT,
    RightShift = SDLK_RSHIFT,
};

/// The key of any character key ('a'..'z', '0'..'9' and punctuation as typed without shift).
constexpr KeyCode KeyForCharacter(char c) { return KeyCode(std::int32_t(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c)); }

}  // namespace engine
