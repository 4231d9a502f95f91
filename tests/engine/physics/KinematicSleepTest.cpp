#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "PhysicsTestKit.h"
#include "TestHost.h"

using namespace physics_test;

namespace {

/// One step of the schedule below: teleport the body first, or leave it where it is.
enum class Move { Teleport, Stay };

TEST(KinematicSleep, AStillTriggerBodyFallsAsleepAndWakesOnTheStepsBox2DWouldChoose) {
    // The same kinematic trigger body in a bare Box2D world, teleported on the same steps, is the
    // reference: the engine keeps such a body's awake state itself.
    b2World reference({0.0f, -9.8f});
    b2BodyDef def;
    def.type = b2_kinematicBody;
    b2Body& twin = *reference.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 0.2f;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.isSensor = true;
    twin.CreateFixture(&fixture);

    TestHost host;
    GameObject& probe = MakeBall(host.scene(), "probe", {0, 0, 0}, RigidbodyType2D::Kinematic, 0.2f, true);
    auto& body = *probe.GetComponent<Rigidbody2D>();
    std::vector<Move> schedule(5, Move::Teleport);
    schedule.insert(schedule.end(), 40, Move::Stay);  // asleep past half a second
    schedule.push_back(Move::Teleport);
    schedule.insert(schedule.end(), 29, Move::Stay);  // awake just short of it
    schedule.push_back(Move::Teleport);
    schedule.insert(schedule.end(), 35, Move::Stay);

    float x = 0.0f;
    for (size_t step = 0; step < schedule.size(); ++step) {
        if (schedule[step] == Move::Teleport) {
            x += 0.05f;
            probe.transform.SetPosition({x, 0, 0});
            twin.SetTransform({x, 0}, 0.0f);
            twin.SetAwake(true);
        }
        host.Frames(1);
        reference.Step(PhysicsWorld::kFixedTimeStep, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations);
        ASSERT_EQ(body.IsSleeping(), !twin.IsAwake()) << "step " << step;
    }
    EXPECT_TRUE(body.IsSleeping());
    body.WakeUp();
    EXPECT_FALSE(body.IsSleeping());
}

TEST(KinematicSleep, AnAnimatedTriggerStillMeetsABodyThatFellAsleep) {
    TestHost host;
    Scene& scene = host.scene();
    MakeStaticBox(scene, "ground", {0, -0.5f, 0}, {20, 1});
    GameObject& ball = MakeBall(scene, "ball", {0, 0.3f, 0}, RigidbodyType2D::Dynamic, 0.3f);
    GameObject& hand = MakeBall(scene, "hand", {-4, 0.3f, 0}, RigidbodyType2D::Kinematic, 0.2f, true);
    for (int frame = 0; frame < 240 && !ball.GetComponent<Rigidbody2D>()->IsSleeping(); ++frame) {
        hand.transform.SetPosition({-4, 0.3f + 0.001f * float(frame % 2), 0});  // animated on the spot
        host.Frames(1);
    }
    ASSERT_TRUE(ball.GetComponent<Rigidbody2D>()->IsSleeping());
    EXPECT_EQ(LogOf(ball).triggers(), 0);

    // Swung onto the sleeping ball, away and back: it enters twice, the ball sleeps on.
    for (float x : {-2.0f, -1.0f, 0.0f, 0.1f, -2.0f, -4.0f, -1.0f, 0.0f}) {
        hand.transform.SetPosition({x, 0.3f, 0});
        host.Frames(1);
    }
    EXPECT_EQ(LogOf(hand).triggers(), 2);
    EXPECT_EQ(LogOf(ball).triggers(), 2);
    EXPECT_TRUE(ball.GetComponent<Rigidbody2D>()->IsSleeping());
    EXPECT_FALSE(hand.GetComponent<Rigidbody2D>()->IsSleeping());
}

}  // namespace
