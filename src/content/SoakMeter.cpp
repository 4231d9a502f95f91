/*
 * Adds up the CPU and wall time between successive input steps and, once the bot has played enough
 * further battles, prints the means and opens a new window. OnInput drives all of it and must run
 * on the thread whose cost is wanted, since the CPU clock counts the calling thread alone.
 */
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
    const double now = ThreadCpuSeconds();
    const double wall = WallSeconds();
    // The first call has no earlier reading to subtract, so it only turns on Box2D timing and
    // stores its marks.
    if (m_started) {
        m_windowSeconds += now - m_lastFrameSeconds;
        m_windowWallSeconds += wall - m_lastWallSeconds;
        ++m_windowFrames;
    } else {
        physics.SetTimeBox2DSteps(true);
    }
    m_started = true;
    m_lastFrameSeconds = now;
    m_lastWallSeconds = wall;

    const int played = scene().GetService<BattleBot>().battlesPlayed();
    // Counting restarts from the real total: with 50 per line, a report at 103 puts the next at
    // 153.
    if (played < m_battlesReported + m_battlesPerLine) return;
    m_battlesReported = played;
    const auto perFrameUs = [this](double seconds) { return m_windowFrames > 0 ? seconds * 1e6 / double(m_windowFrames) : 0.0; };
    const double box2dSeconds = physics.box2dStepSeconds() - m_box2dSecondsAtWindowStart;
    std::printf("soak battles=%d rss_mb=%.1f frame_us=%.1f frames=%lld frame_wall_us=%.1f box2d_us=%.1f\n", played,
                double(engine::ResidentSetBytes()) / (1024.0 * 1024.0), perFrameUs(m_windowSeconds),
                static_cast<long long>(m_windowFrames), perFrameUs(m_windowWallSeconds), perFrameUs(box2dSeconds));
    std::fflush(stdout);
    m_windowSeconds = 0.0;
    m_windowWallSeconds = 0.0;
    m_windowFrames = 0;
    // The physics total keeps running, so each window subtracts its starting value.
    m_box2dSecondsAtWindowStart = physics.box2dStepSeconds();
}
