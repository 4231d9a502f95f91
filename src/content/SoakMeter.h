#pragma once
#include <cstdint>

#include "engine/core/SceneService.h"

namespace engine {
class PhysicsWorld;
}

/// Measures a long run of bot battles (--stats-every N): after every N battles the bot has played it
/// prints one line on standard output with the program's resident memory and the mean cost of a
/// frame over those N battles:
///   soak battles=<n> rss_mb=<resident MB> frame_us=<mean frame cost, microseconds> frames=<frames in the window>
/// A frame's cost is the main thread's CPU time from one frame's input step to the next one's, so it
/// covers the whole frame but not the time other programs held the processor: on a busy machine the
/// wall clock would measure them.
class SoakMeter : public engine::SceneService {
public:
    /// Just after the bot, so a battle it reports this frame is counted this frame.
    static constexpr int kOrder = -1999;

    using SceneService::SceneService;
    int Order() const override { return kOrder; }

    /// Prints a line after every this many battles (>= 1).
    void SetBattlesPerLine(int battles) { m_battlesPerLine = battles; }

    void OnInput() override;

private:
    void StartWindow(const engine::PhysicsWorld& physics);

    int m_battlesPerLine = 50;
    int m_battlesReported = 0;
    bool m_started = false;
    double m_windowStartSeconds = 0.0;
    double m_windowStartWallSeconds = 0.0;
    double m_box2dSecondsAtWindowStart = 0.0;
    std::int64_t m_windowFrames = 0;
};
