#pragma once
#include <chrono>
#include <cstdint>

#include "engine/core/SceneService.h"

/// Measures a long run of bot battles (--stats-every N): after every N battles the bot has played it
/// prints one line on standard output with the program's resident memory and the mean wall-clock
/// cost of a frame over those N battles:
///   soak battles=<n> rss_mb=<resident MB> frame_us=<mean frame cost, microseconds> frames=<frames in the window>
/// A frame's cost is the wall time from one frame's input step to the next one's, so it covers the
/// whole frame; headless frames do not wait, so that is what the frame costs the machine.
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
    using Clock = std::chrono::steady_clock;

    int m_battlesPerLine = 50;
    int m_battlesReported = 0;
    bool m_started = false;
    Clock::time_point m_lastFrame;
    double m_windowSeconds = 0.0;
    std::int64_t m_windowFrames = 0;
};
