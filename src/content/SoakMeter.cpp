#include "content/SoakMeter.h"

#include <time.h>

#include <cstdio>

#include "content/BattleBot.h"
#include "engine/core/Scene.h"
#include "engine/platform/ProcessMemory.h"

namespace {
double ThreadCpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}
}  // namespace

void SoakMeter::OnInput() {
    const double now = ThreadCpuSeconds();
    if (m_started) {
        m_windowSeconds += now - m_lastFrameSeconds;
        ++m_windowFrames;
    }
    m_started = true;
    m_lastFrameSeconds = now;

    const int played = scene().GetService<BattleBot>().battlesPlayed();
    if (played < m_battlesReported + m_battlesPerLine) return;
    m_battlesReported = played;
    const double meanUs = m_windowFrames > 0 ? m_windowSeconds * 1e6 / double(m_windowFrames) : 0.0;
    std::printf("soak battles=%d rss_mb=%.1f frame_us=%.1f frames=%lld\n", played, double(engine::ResidentSetBytes()) / (1024.0 * 1024.0),
                meanUs, static_cast<long long>(m_windowFrames));
    std::fflush(stdout);
    m_windowSeconds = 0.0;
    m_windowFrames = 0;
}
