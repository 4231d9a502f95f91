/*
 * Checks delayed calls, coroutine waits and the frame clock against each other. A test makes a
 * host, attaches a bare component to own its invokes or sequences, then advances simulated frames
 * and looks at counters or a journal. Time::timeScale is static and shared by game-time waits and
 * invokes, while real-time waits ignore it. Sequences hold references to the test's locals, so
 * those locals have to live for as long as the sequence can still be resumed.
 */
#include <gtest/gtest.h>

#include "TestHost.h"
#include "engine/core/Time.h"

using engine::GameObject;
using engine::Sequence;
using engine::Time;

namespace {

struct Probe : engine::Component {};

Probe& MakeProbe(TestHost& host) {
    auto& probe = host.scene().CreateObject("probe").AddComponent<Probe>();
    // One frame is run first, so the timings measured by the tests do not include the object's
    // first frame.
    host.Frames(1);
    return probe;
}

// Parameters taken by reference stay references inside the coroutine, so count is written in the
// caller's variable after the wait is over.
Sequence CountAfter(float seconds, bool realTime, int& count) {
    if (realTime) {
        co_await engine::WaitForSecondsRealtime(seconds);
    } else {
        co_await engine::WaitForSeconds(seconds);
    }
    ++count;
}

}  // namespace

TEST(Invoke, FiresAtItsDelayAndNotBefore) {
    TestHost host;
    Probe& probe = MakeProbe(host);
    int fired = 0;
    probe.Invoke("Attack", 0.2f, [&] { ++fired; });
    // With frames of a sixtieth of a second, eleven make about 0.183 s and the twelfth reaches 0.2
    // s.
    host.Frames(11);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(probe.IsInvoking("Attack"));
    host.Frames(1);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(probe.IsInvoking("Attack"));
}

TEST(Invoke, RepeatingKeepsItsRateAndCancelByNameLeavesOthers) {
    TestHost host;
    Probe& probe = MakeProbe(host);
    int ticks = 0, other = 0;
    probe.InvokeRepeating("Tick", 0.5f, 0.25f, [&] { ++ticks; });
    probe.Invoke("Other", 2.0f, [&] { ++other; });
    host.Seconds(1.0);
    EXPECT_EQ(ticks, 3);  // 0.5, 0.75, 1.0
    probe.CancelInvoke("Tick");
    // This brings the total to 2.5 s, past the 2 s of the other call, which shows that cancelling
    // by name did not touch it.
    host.Seconds(1.5);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(other, 1);
}

TEST(Invoke, ZeroDelayWaitsForRunningTime) {
    TestHost host;
    Probe& probe = MakeProbe(host);
    int fired = 0;
    Time::timeScale = 0.0f;
    probe.Invoke("Now", 0.0f, [&] { ++fired; });
    // A zero delay does not fire inside Invoke, nor in frames where game time stands still; it
    // waits for the first frame in which time runs.
    host.Frames(30);
    EXPECT_EQ(fired, 0);
    Time::timeScale = 1.0f;
    host.Frames(1);
    EXPECT_EQ(fired, 1);
}

TEST(Invoke, SurvivesDeactivationButNotDestruction) {
    TestHost host;
    Probe& probe = MakeProbe(host);
    int fired = 0;
    probe.Invoke("A", 0.1f, [&] { ++fired; });
    // A pending invoke belongs to the component and not to the object's active state, so it still
    // fires at 0.1 s. Destroying the object below drops the second one.
    probe.gameObject().SetActive(false);
    host.Seconds(0.2);
    EXPECT_EQ(fired, 1);
    probe.gameObject().SetActive(true);
    probe.Invoke("B", 0.1f, [&] { ++fired; });
    host.scene().Destroy(probe.gameObject());
    host.Seconds(0.2);
    EXPECT_EQ(fired, 1);
}

TEST(Pause, TimeScaleZeroFreezesGameTimeWaitsAndInvokesWhileRealTimeWaitsGoOn) {
    TestHost host;
    Probe& probe = MakeProbe(host);
    int gameWait = 0, realWait = 0, invoked = 0;
    probe.StartCoroutine(CountAfter(0.5f, false, gameWait));
    probe.StartCoroutine(CountAfter(0.5f, true, realWait));
    probe.Invoke("Later", 0.5f, [&] { ++invoked; });
    Time::timeScale = 0.0f;
    host.Seconds(1.0);
    EXPECT_EQ(realWait, 1);
    EXPECT_EQ(gameWait, 0);
    EXPECT_EQ(invoked, 0);
    EXPECT_EQ(Time::deltaTime, 0.0f);
    Time::timeScale = 1.0f;
    // The pause used up none of the game-time delays, so they still need their full 0.5 s after
    // the scale is restored.
    host.Seconds(0.5);
    EXPECT_EQ(gameWait, 1);
    EXPECT_EQ(invoked, 1);
}

TEST(Time, LongFramesAreCappedInGameTimeButNotInRealTime) {
    TestHost host;
    host.Frames(1, 2.0);
    EXPECT_FLOAT_EQ(Time::deltaTime, Time::kMaximumDeltaTime);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 2.0f);
    Time::timeScale = 0.5f;
    // 0.1 s is below the cap, so only the scale acts on it: 0.1 * 0.5 = 0.05.
    host.Frames(1, 0.1);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.05f);
    // No probe is made in this test, so its two calls account for the whole frame count.
    EXPECT_EQ(Time::frameCount(), 2);
}

TEST(Time, FrameStepsCountSixtiethsOfRealTimeExactlyOneAt60HzAndIgnoreTheTimeScale) {
    struct Case {
        double frameSeconds;
        float timeScale;
        // The expected value is the real frame length times 60. A frame of 1/30 s therefore counts
        // as 2 even at half time scale, where scaled time would give 1.
        float steps;
    };
    const Case cases[] = {
        {1.0 / 60.0, 1.0f, 1.0f},
        {1.0 / 60.0, 0.0f, 1.0f},
        {1.0 / 144.0, 1.0f, 60.0f / 144.0f},
        {1.0 / 30.0, 0.5f, 2.0f},
        {2.0, 1.0f, 20.0f},  // a stall counts no more than deltaTime's cap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameSeconds);
        TestHost host;
        Time::timeScale = c.timeScale;
        host.Frames(1, c.frameSeconds);
        // Exact at 60 Hz: headless runs and 60 Hz displays step as they always did.
        if (c.steps == 1.0f) {
            // EXPECT_FLOAT_EQ below tolerates a few units in the last place, so the exact case
            // needs its own comparison.
            EXPECT_EQ(Time::unscaledFrameSteps, 1.0f);
        }
        EXPECT_FLOAT_EQ(Time::unscaledFrameSteps, c.steps);
    }
}

namespace {

Sequence Steps(std::vector<std::string>& journal) {
    journal.push_back("begin");
    co_await engine::NextFrame();
    journal.push_back("frame");
    co_await engine::WaitForSeconds(0.1f);
    journal.push_back("end");
}

Sequence Outer(std::vector<std::string>& journal) {
    journal.push_back("outer-begin");
    // Awaiting a sequence starts it within the same call, up to its first wait. The outer one goes
    // on when the inner one has finished.
    co_await Steps(journal);
    journal.push_back("outer-end");
}

Sequence WaitFlag(bool& flag, int& done) {
    co_await engine::WaitUntil([&flag] { return flag; });
    ++done;
}

}  // namespace

TEST(Sequences, RunAtOnceToTheFirstWaitAndAwaitedSequencesResumeTheirCaller) {
    TestHost host;
    Probe& probe = MakeProbe(host);
    std::vector<std::string> journal;
    probe.StartCoroutine(Outer(journal));
    EXPECT_EQ(journal, (std::vector<std::string>{"outer-begin", "begin"}));
    host.Frames(1);
    EXPECT_EQ(journal.back(), "frame");
    // 0.2 s covers the 0.1 s wait, after which the inner end and the outer end are both written.
    // The finished sequences must then be gone from the scene's list.
    host.Seconds(0.2);
    EXPECT_EQ(journal, (std::vector<std::string>{"outer-begin", "begin", "frame", "end", "outer-end"}));
    EXPECT_EQ(host.scene().sequences().size(), 0);
}

TEST(Sequences, DeactivationStopsThemButDisablingTheComponentDoesNot) {
    TestHost host;
    Probe& probe = MakeProbe(host);
    bool flag = false;
    int done = 0;
    probe.StartCoroutine(WaitFlag(flag, done));
    // Disabling the component is not enough to stop the sequence: it still sees the flag on the
    // next frame and counts.
    probe.SetEnabled(false);
    flag = true;
    host.Frames(1);
    EXPECT_EQ(done, 1);

    flag = false;
    probe.SetEnabled(true);
    probe.StartCoroutine(WaitFlag(flag, done));
    probe.gameObject().SetActive(false);
    // The object is active again before a frame runs, and the flag is then set. The count stays at
    // 1 because deactivation ends a sequence for good instead of pausing it.
    probe.gameObject().SetActive(true);
    flag = true;
    host.Frames(2);
    EXPECT_EQ(done, 1);
}

TEST(Sequences, RefusedOnInactiveObjectsAndStoppableOneByOne) {
    TestHost host;
    Probe& probe = MakeProbe(host);
    bool flag = false;
    int done = 0;
    auto first = probe.StartCoroutine(WaitFlag(flag, done));
    probe.StartCoroutine(WaitFlag(flag, done));
    // Both sequences wait on the same flag, so a count of 1 shows that stopping by handle ended
    // just the first.
    probe.StopCoroutine(first);
    EXPECT_FALSE(first.IsRunning());
    flag = true;
    host.Frames(1);
    EXPECT_EQ(done, 1);

    probe.gameObject().SetActive(false);
    EXPECT_FALSE(probe.StartCoroutine(WaitFlag(flag, done)).IsRunning());
    EXPECT_TRUE(host.LogContains("StartCoroutine on 'probe' refused"));
}

namespace {
// Deactivates its own object from within its sequence. A coroutine may not be destroyed while it
// is running, so the stop can take effect only when it next suspends: after reaches 1 and the
// second increment is not run.
struct SelfStopper : engine::Component {
    int after = 0;
    Sequence Run() {
        co_await engine::NextFrame();
        gameObject().SetActive(false);  // stops this very sequence while it runs
        ++after;
        co_await engine::NextFrame();
        ++after;
    }
};
}  // namespace

TEST(Sequences, ASequenceThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    TestHost host;
    auto& stopper = host.scene().CreateObject("s").AddComponent<SelfStopper>();
    stopper.StartCoroutine(stopper.Run());
    host.Frames(3);
    EXPECT_EQ(stopper.after, 1);
    EXPECT_EQ(host.scene().sequences().size(), 0);
}
