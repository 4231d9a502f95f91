#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/app/FramePacer.h"

using engine::FramePacer;

namespace {

/// Runs a simulated window for ten seconds: each frame works for workSeconds, presenting blocks
/// until the display's next refresh when vsyncHz is set (else returns at once), and the wait the
/// pacer asks for is slept in whole milliseconds, as SDL_Delay does, plus a little oversleep.
/// Returns the frames per second.
double RunTenSeconds(FramePacer& pacer, double workSeconds, double vsyncHz) {
    double now = 0.0;
    int frames = 0;
    while (now < 10.0) {
        now += workSeconds;
        if (vsyncHz > 0.0) now = std::ceil(now * vsyncHz - 1e-9) / vsyncHz;
        const double wait = pacer.WaitAfterFrame(now);
        if (wait >= 0.001) now += std::floor(wait * 1000.0) / 1000.0 + 0.0001;
        ++frames;
    }
    return frames / now;
}

}  // namespace

TEST(FramePacer, HoldsFramesToTheRefreshRateWhateverPresentingDoes) {
    struct Case {
        const char* name;
        double refreshHz;
        double workSeconds;
        double vsyncHz;
        double expectedFps;
    };
    const Case cases[] = {
        {"presenting that does not block", 60, 0.002, 0, 60},
        {"a 144 Hz display that does not block", 144, 0.002, 0, 144},
        {"presenting that blocks to the refresh", 60, 0.004, 60, 60},
        {"a display of unknown rate", 0, 0.001, 0, 60},
        {"frames slower than the display", 60, 0.025, 0, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FramePacer pacer;
        pacer.SetRefreshRate(c.refreshHz);
        EXPECT_NEAR(RunTenSeconds(pacer, c.workSeconds, c.vsyncHz), c.expectedFps, c.expectedFps * 0.01);
    }
}

TEST(FramePacer, AStallStartsTheGridAgainInsteadOfHurryingToCatchUp) {
    FramePacer pacer;
    pacer.SetRefreshRate(60);
    EXPECT_NEAR(pacer.WaitAfterFrame(0.0), 1.0 / 60.0, 1e-9);  // the grid starts at the first frame's end
    EXPECT_NEAR(pacer.WaitAfterFrame(1.0 / 60.0 + 0.004), 1.0 / 60.0 - 0.004, 1e-9);
    // Half a second lost: the next frames are not rushed out back to back.
    EXPECT_EQ(pacer.WaitAfterFrame(0.6), 0.0);
    EXPECT_NEAR(pacer.WaitAfterFrame(0.601), 1.0 / 60.0 - 0.001, 1e-9);
}
