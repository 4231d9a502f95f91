#pragma once
#include <cstdint>

namespace engine {

/// The frame clock. The frame loop advances it once per frame; everything else only reads it.
class Time {
public:
    /// The longest real step one frame may count, in seconds: a stall (a debugger, a slow disk) does
    /// not turn into one huge jump of the game.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    /// Scale of game time against real time; 0 freezes game time (popups pause the battle this way).
    static float timeScale;
    /// Game seconds of this frame: min(real step, kMaximumDeltaTime) x timeScale.
    static float deltaTime;
    /// Real seconds of this frame, not capped.
    static float unscaledDeltaTime;
    /// This frame's real time in sixtieths of a second, capped as deltaTime is: exactly 1 at 60
    /// frames a second. A step the game takes "per frame" multiplies by it, so it keeps its speed
    /// on a display that refreshes faster or slower, whatever the time scale.
    static float unscaledFrameSteps;
    /// Game seconds since start-up.
    static float time() { return float(s_time); }
    /// Real seconds since start-up.
    static float unscaledTime() { return float(s_unscaledTime); }
    /// The same clocks at double precision, for deadlines that must not drift over a long session.
    static double timeExact() { return s_time; }
    static double unscaledTimeExact() { return s_unscaledTime; }
    /// Frames begun since start-up; the first frame is 1.
    static std::int64_t frameCount() { return s_frameCount; }

    /// Starts a new frame that took realSeconds since the last one (the frame loop's call).
    static void BeginFrame(double realSeconds);
    /// Back to the state before the first frame, time scale 1 (tests and a fresh program).
    static void Reset();

private:
    static double s_time;
    static double s_unscaledTime;
    static std::int64_t s_frameCount;
};

}  // namespace engine
