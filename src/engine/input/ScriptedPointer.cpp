/*
 * Turns scripted presses, moves and releases into queued events for button 0, remembering the last
 * position between calls.
 */
#include "engine/input/ScriptedPointer.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace engine {

ScriptedPointer::ScriptedPointer(Scene& scene) { scene.GetService<InputSystem>(); }

void ScriptedPointer::Press(Vec2 screen) {
    m_position = screen;
    Input::QueuePointer({PointerEvent::Kind::Press, screen, 0});
}

void ScriptedPointer::MoveTo(Vec2 screen) {
    m_position = screen;
    Input::QueuePointer({PointerEvent::Kind::Move, screen, 0});
}

void ScriptedPointer::Release() {
    // A release takes no position, so it happens where the last Press or MoveTo left the pointer.
    Input::QueuePointer({PointerEvent::Kind::Release, m_position, 0});
}

void ScriptedPointer::Tap(Vec2 screen) {
    Press(screen);
    Release();
}

}  // namespace engine
