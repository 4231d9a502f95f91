/*
 * Turns each frame's real length into the game's clocks, reading timeScale once per BeginFrame, so
 * a scale changed during a frame acts from the next call on.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {

/// The frame rate "per frame" amounts were made for.
constexpr double kStepsPerSecond = 60.0;

}  // namespace

float Time::timeScale = 1.0f;
float Time::deltaTime = 0.0f;
float Time::unscaledDeltaTime = 0.0f;
float Time::unscaledFrameSteps = 0.0f;
double Time::s_time = 0.0;
double Time::s_unscaledTime = 0.0;
std::int64_t Time::s_frameCount = 0;

void Time::BeginFrame(double realSeconds) {
    // A negative step counts as 0, as a negative scale does below, so neither clock can run
    // backwards.
    realSeconds = std::max(0.0, realSeconds);
    const double scale = std::max(0.0f, timeScale);
    const double gameSeconds = std::min(realSeconds, double(kMaximumDeltaTime)) * scale;
    unscaledDeltaTime = float(realSeconds);
    // A 0.5 s stall counts as 1/3 s here, which gives 20 steps.
    unscaledFrameSteps = float(std::min(realSeconds, double(kMaximumDeltaTime)) * kStepsPerSecond);
    deltaTime = float(gameSeconds);
    s_unscaledTime += realSeconds;
    s_time += gameSeconds;
    ++s_frameCount;
}

void Time::Reset() {
    timeScale = 1.0f;
    deltaTime = 0.0f;
    unscaledDeltaTime = 0.0f;
    unscaledFrameSteps = 0.0f;
    s_time = 0.0;
    s_unscaledTime = 0.0;
    s_frameCount = 0;
}

}  // namespace engine
