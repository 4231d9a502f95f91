#pragma once
#include <cstdint>
#include <string>

namespace engine {

/// The program's window as the game sees it: the title the game asks for and whether the window
/// has the keyboard focus. The window runner applies the title and reports the focus; a headless
/// run keeps both here, always focused unless told otherwise (tests).
class Window {
public:
    /// What the window's title bar shows.
    static const std::string& title();
    static void SetTitle(std::string title);
    /// Grows on every SetTitle, so the runner can skip unchanged titles cheaply.
    static std::uint64_t titleVersion();

    /// Whether the window has the keyboard focus.
    static bool hasFocus();
    /// Reported by the window runner when the desktop moves the focus.
    static void SetFocus(bool focused);

    /// Back to the product name as the title, focused.
    static void Reset();
};

}  // namespace engine
