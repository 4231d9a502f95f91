#pragma once
#include <cstdint>
#include <optional>

namespace engine {

class FrameLoop;

/// Runs frames without a window: each frame counts exactly 1/60 s of real time and they run as fast
/// as the machine allows, so a headless run is repeatable and far faster than real time. While an HTTP
/// exchange is in flight a frame waits on the network for at most its own 1/60 s.
class HeadlessRunner {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    explicit HeadlessRunner(FrameLoop& loop) : m_loop(loop) {}
    /// Runs until the program quits or maxFrames frames have run. Returns the frames run.
    std::int64_t Run(std::optional<std::int64_t> maxFrames);

private:
    FrameLoop& m_loop;
};

}  // namespace engine
