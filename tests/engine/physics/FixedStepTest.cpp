/*
 * Runs one dynamic ball, or a few in turn, through the fixed physics step and compares velocity,
 * position and step count with values worked out by hand. Each test builds its own TestHost, sets
 * mass, gravity scale or time scale, and then lets host.Frames advance the scene. Settings have to
 * be in place before the frames that they should affect. The last test looks at the linked program
 * instead, and checks which binary supplies b2Timer.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>

#include "PhysicsTestKit.h"
#include "TestHost.h"
#include "engine/core/Time.h"

using namespace physics_test;

namespace {

// Length of one physics step in seconds. The expected values below count on one frame of this
// length giving one step at time scale 1.
constexpr double kStep = 1.0 / 60.0;

TEST(FixedStep, ImpulseThenGravityScale3FollowsTheDiscreteIntegrationAndStaysNearThePreviewParabola) {
    TestHost host;
    GameObject& arrow = MakeBall(host.scene(), "arrow", {-6.0f, -3.0f, 0.0f}, RigidbodyType2D::Dynamic, 0.05f);
    auto& body = *arrow.GetComponent<Rigidbody2D>();
    body.SetGravityScale(3.0f);
    // The impulse becomes velocity one to one only at mass 1, which the formulas below rely on.
    ASSERT_FLOAT_EQ(body.mass(), 1.0f);
    const double vx = 25.0, vy = 20.0, y0 = -3.0, x0 = -6.0;
    body.AddForce({float(vx), float(vy)}, ForceMode2D::Impulse);

    // Gravity of 9.8 times the scale of 3; the 14.7 further down is half of it, from the
    // parabola's g·t²/2.
    const double g = 29.4;
    for (int n = 1; n <= 100; ++n) {
        host.Frames(1);
        const Vec3 p = arrow.transform.position();
        // Box2D: v += g·h, then x += v·h, so after n steps the drop is g·h²·n(n+1)/2.
        EXPECT_NEAR(p.y, y0 + vy * kStep * n - g * kStep * kStep * n * (n + 1) / 2.0, 1e-4) << "step " << n;
        EXPECT_NEAR(p.x, x0 + vx * kStep * n, 1e-4) << "step " << n;
        const double t = n * kStep;
        // The stepped path drops g·h²·n(n+1)/2 and the parabola g·(n·h)²/2, so they differ by
        // g·h·t/2. After 60 steps that is 29.4/60/2 = 0.245 m, and the allowance grows with time.
        EXPECT_LE(std::abs(p.y - (y0 + vy * t - 14.7 * t * t)), g * kStep * t / 2.0 + 1e-3) << "step " << n;
    }
}

TEST(FixedStep, ForceModesChangeVelocityAsUnityDoes) {
    struct Case {
        ForceMode2D mode;
        float mass;
        Vec2 push;
        Vec2 expected;  // velocity after one step, gravity off
    };
    const Case cases[] = {
        {ForceMode2D::Impulse, 1.0f, {6, 0}, {6, 0}},
        {ForceMode2D::Impulse, 2.0f, {6, -4}, {3, -2}},
        {ForceMode2D::Force, 2.0f, {120, 0}, {1, 0}},  // F/m·h = 120/2/60
    };
    for (const Case& c : cases) {
        TestHost host;
        GameObject& ball = MakeBall(host.scene(), "ball", {}, RigidbodyType2D::Dynamic, 0.25f);
        auto& body = *ball.GetComponent<Rigidbody2D>();
        body.SetGravityScale(0.0f);
        body.SetMass(c.mass);
        body.AddForce(c.push, c.mode);
        host.Frames(1);
        EXPECT_NEAR(body.velocity().x, c.expected.x, 1e-4);
        EXPECT_NEAR(body.velocity().y, c.expected.y, 1e-4);
        host.Frames(1);  // a force lasts one step, an impulse acts once
        EXPECT_NEAR(body.velocity().x, c.expected.x, 1e-4);
    }
}

TEST(FixedStep, StepsFollowScaledTimeAndStopAtTimeScaleZero) {
    struct Case {
        float timeScale;
        double frameSeconds;
        int frames;
        int steps;
    };
    // Expected steps are frames times scaled frame time over kStep: 30 frames at half speed make
    // 15 steps, and the one-second frame is cut to 1/3 s, which makes 20.
    const Case cases[] = {
        {1.0f, kStep, 30, 30},
        {1.0f, 2 * kStep, 10, 20},
        {0.5f, kStep, 30, 15},
        {0.0f, kStep, 30, 0},
        {1.0f, 1.0, 1, 20},  // a stall counts at most 1/3 s
    };
    for (const Case& c : cases) {
        TestHost host;
        GameObject& ball = MakeBall(host.scene(), "ball", {0, 10, 0}, RigidbodyType2D::Dynamic, 0.25f);
        Time::timeScale = c.timeScale;
        auto& world = host.scene().GetService<PhysicsWorld>();
        host.Frames(c.frames, c.frameSeconds);
        EXPECT_EQ(world.stepCount(), c.steps) << "time scale " << c.timeScale << ", frame " << c.frameSeconds;
        // With no step taken the ball must not move at all, so the comparison is exact.
        if (c.steps == 0) {
            EXPECT_EQ(ball.transform.position().y, 10.0f);
        }
    }
}

TEST(FixedStep, AnInvalidMassIsRefusedAndLogged) {
    TestHost host;
    GameObject& ball = MakeBall(host.scene(), "ball", {}, RigidbodyType2D::Dynamic, 0.25f);
    auto& body = *ball.GetComponent<Rigidbody2D>();
    body.SetMass(-1.0f);
    EXPECT_FLOAT_EQ(body.mass(), 1.0f);
    EXPECT_TRUE(host.LogContains("mass must be above 0 kg"));
    body.SetMass(4.0f);
    body.SetGravityScale(0.0f);
    // Mass 4 turns the impulse of 8 into a velocity of 2, readable at once without running a
    // frame.
    body.AddForce({8, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(body.velocity().x, 2.0f, 1e-5);
}

TEST(FixedStep, StepsWithoutBox2DsProfilingClock) {
    // The program defines b2Timer and the dynamic linker must hand Box2D's own calls to it: the
    // definition every caller sees is the one in this executable, not in the library.
    Dl_info timer{}, program{};
    // The mangled name is the b2Timer constructor, and RTLD_DEFAULT searches in the same global
    // order the dynamic linker uses to bind calls.
    void* constructor = dlsym(RTLD_DEFAULT, "_ZN7b2TimerC1Ev");
    ASSERT_NE(constructor, nullptr);
    ASSERT_NE(dladdr(constructor, &timer), 0);
    // MakeBall is compiled into this test program, so its load base identifies the executable.
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&MakeBall), &program), 0);
    EXPECT_EQ(timer.dli_fbase, program.dli_fbase) << "b2Timer comes from " << timer.dli_fname;

    TestHost host;
    GameObject& ball = MakeBall(host.scene(), "ball", {0.0f, 2.0f, 0.0f}, RigidbodyType2D::Dynamic, 0.25f);
    host.Frames(30);
    // The fall proves that steps ran, so the zero times below can't come from an idle world.
    EXPECT_LT(ball.transform.position().y, 2.0f);
    const b2Profile& profile = host.scene().GetService<PhysicsWorld>().box2d().GetProfile();
    EXPECT_EQ(profile.step, 0.0f);
    EXPECT_EQ(profile.solve, 0.0f);
}

}  // namespace
