#pragma once
#include <optional>

namespace engine {

/// Holds a window's frames to the display's refresh rate by measuring what presenting did instead
/// of trusting the vertical-sync flag: when a frame, presenting included, ends before its share of
/// the refresh is over, the rest is waited out. A display whose presenting blocks until the refresh
/// leaves nothing to wait; one that does not (a virtual display, a driver that ignores the flag) is
/// held to the same rate. Frames are due on a fixed grid, so waits rounded down to whole
/// milliseconds do not change the rate; a frame later than one whole refresh starts the grid again
/// from its end instead of hurrying to catch up.
class FramePacer {
public:
    static constexpr double kDefaultRefreshHz = 60.0;

    /// Refreshes per second of the display the window is on; 0 or less (unknown) counts as 60.
    void SetRefreshRate(double hz);
    double refreshRate() const { return 1.0 / m_period; }
    /// Seconds to wait after a frame that ended at now (seconds on a steady clock) before the
    /// next one begins; 0 when it is due already.
    double WaitAfterFrame(double now);

private:
    double m_period = 1.0 / kDefaultRefreshHz;
    std::optional<double> m_nextDue;
};

}  // namespace engine
