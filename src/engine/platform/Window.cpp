/*
 * Keeps title and focus in one static state, which starts with the product name and focus on first
 * use. SetTitle raises the version only when the text differs, and Reset goes through it, so
 * resetting an unchanged title does not count as a change.
 */
#include "engine/platform/Window.h"

#include <utility>

#include "engine/platform/Application.h"

namespace engine {
namespace {

struct State {
    std::string title = Application::productName();
    std::uint64_t titleVersion = 0;
    bool focused = true;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

const std::string& Window::title() { return state().title; }

void Window::SetTitle(std::string title) {
    State& s = state();
    if (s.title == title) return;
    s.title = std::move(title);
    ++s.titleVersion;
}

std::uint64_t Window::titleVersion() { return state().titleVersion; }

bool Window::hasFocus() { return state().focused; }

void Window::SetFocus(bool focused) { state().focused = focused; }

void Window::Reset() {
    SetTitle(Application::productName());
    SetFocus(true);
}

}  // namespace engine
