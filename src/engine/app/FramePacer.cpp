/*
 * Keeps one running due time that each call moves on by a period, so the first call waits a full
 * one.
 */
#include "engine/app/FramePacer.h"

namespace engine {

void FramePacer::SetRefreshRate(double hz) { m_period = 1.0 / (hz > 0.0 ? hz : kDefaultRefreshHz); }

double FramePacer::WaitAfterFrame(double now) {
    if (!m_nextDue) m_nextDue = now;
    *m_nextDue += m_period;
    if (now < *m_nextDue) return *m_nextDue - now;
    if (now - *m_nextDue > m_period) m_nextDue = now;
    return 0.0;
}

}  // namespace engine
