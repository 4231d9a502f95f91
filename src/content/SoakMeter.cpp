#include "content/SoakMeter.h"

#include <time.h>

#include <chrono>
#include <cstdio>

#include "content/BattleBot.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/ProcessMemory.h"

namespace {
double ThreadCpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

double WallSeconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }
}  // namespace

void SoakMeter::OnInput() {
    engine::PhysicsWorld& physics = scene().GetService<engine::PhysicsWorld>();
    // A window's cost is the clock at its end less the clock at its start, so the clocks are read
    // only there: reading the thread's CPU clock is a system call, a few per cent of a frame.
    if (!m_started) {
        physics.SetTimeBox2DSteps(true);
        m_started = true;
        StartWindow(physics);
        return;
    }
    ++m_windowFrames;
    const int played = scene().GetService<BattleBot>().battlesPlayed();
    if (played < m_battlesReported + m_battlesPerLine) return;
    m_battlesReported = played;
    const double windowSeconds = ThreadCpuSeconds() - m_windowStartSeconds;
    const double windowWallSeconds = WallSeconds() - m_windowStartWallSeconds;
    const auto perFrameUs = [this](double seconds) { return m_windowFrames > 0 ? seconds * 1e6 / double(m_windowFrames) : 0.0; };
    const double box2dSeconds = physics.box2dStepSeconds() - m_box2dSecondsAtWindowStart;
    std::printf("soak battles=%d rss_mb=%.1f frame_us=%.1f frames=%lld frame_wall_us=%.1f box2d_us=%.1f\n", played,
                double(engine::ResidentSetBytes()) / (1024.0 * 1024.0), perFrameUs(windowSeconds),
                static_cast<long long>(m_windowFrames), perFrameUs(windowWallSeconds), perFrameUs(box2dSeconds));
    std::fflush(stdout);
    StartWindow(physics);
}

void SoakMeter::StartWindow(const engine::PhysicsWorld& physics) {
    m_windowFrames = 0;
    m_windowStartSeconds = ThreadCpuSeconds();
    m_windowStartWallSeconds = WallSeconds();
    m_box2dSecondsAtWindowStart = physics.box2dStepSeconds();
}
