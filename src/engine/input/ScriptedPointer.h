#pragma once
#include "engine/core/Math.h"

namespace engine {

class Scene;

/// Drives the pointer from code (tests, the built-in bot) through the same queue as the mouse and
/// touch screen, so the game cannot tell it from a player. Positions are screen pixels, origin at the
/// bottom-left. Each call takes effect at the next frame's input step, like a device event.
class ScriptedPointer {
public:
    /// Makes sure the scene applies input events, so nothing queued from here is lost.
    explicit ScriptedPointer(Scene& scene);

    void Press(Vec2 screen);
    void MoveTo(Vec2 screen);
    void Release();
    /// Press and release at one place, seen in the same frame (down and up both true, held false).
    void Tap(Vec2 screen);

private:
    Vec2 m_position;
};

}  // namespace engine
