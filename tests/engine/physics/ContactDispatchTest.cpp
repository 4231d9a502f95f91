/*
 * Runs small physics scenes and checks which objects are told of a new contact, how often and with
 * what data. Contacts are found in a world step and then handed to the components on both sides,
 * where logs record them for the tests to count. Handlers may destroy, deactivate or disable their
 * own side, or throw, in the middle of that dispatch; the tests fix what the remaining receivers
 * still get. Positions are chosen so that contacts begin at a known place, and in one test two
 * begin in the same step.
 */
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "TestHost.h"

using namespace physics_test;

namespace {

TEST(ContactDispatch, ABallLandingOnTheGroundTellsBothSidesWhereHowAndHowFast) {
    TestHost host;
    Scene& scene = host.scene();
    // Centred at y = -0.5 and 1 high, the box has its top at y = 0, which is where the contact
    // point is expected.
    GameObject& ground = MakeStaticBox(scene, "ground", {0, -0.5f, 0}, {10, 1});
    GameObject& ball = MakeBall(scene, "ball", {0, 2, 0}, RigidbodyType2D::Dynamic, 0.25f);
    host.Seconds(1.0);

    ASSERT_EQ(LogOf(ball).collisions(), 1);
    ASSERT_EQ(LogOf(ground).collisions(), 1);
    const Collision2D& seenByBall = LogOf(ball).calls[0].collision;
    const Collision2D& seenByGround = LogOf(ground).calls[0].collision;
    // The fields are named from the receiver's view: collider is the one it met, otherCollider its
    // own.
    EXPECT_EQ(seenByBall.collider, ground.GetComponent<Collider2D>());
    EXPECT_EQ(seenByBall.otherCollider, ball.GetComponent<Collider2D>());
    // The ground has no rigid body, so the ball gets null here. A handler must allow for that when
    // it meets plain static colliders.
    EXPECT_EQ(seenByBall.rigidbody, nullptr);
    EXPECT_EQ(seenByBall.otherRigidbody, ball.GetComponent<Rigidbody2D>());
    EXPECT_EQ(seenByGround.rigidbody, ball.GetComponent<Rigidbody2D>());
    ASSERT_EQ(seenByBall.contactCount, 1);
    EXPECT_NEAR(seenByBall.GetContact(0).normal.y, 1.0f, 1e-4) << "points from the ground to the ball";
    EXPECT_NEAR(seenByGround.GetContact(0).normal.y, -1.0f, 1e-4);
    EXPECT_NEAR(seenByBall.GetContact(0).point.y, 0.0f, 0.05f);
    // It fell about 1.75 m: some 5.9 m/s when it met the ground.
    EXPECT_NEAR(seenByBall.relativeVelocity.y, 5.9f, 0.3f);
    // The velocity is that of the other side minus the receiver's own. The ball falls at about
    // -5.9, so it sees 0 - (-5.9) = 5.9 and the ground sees the negative of that.
    EXPECT_NEAR(seenByGround.relativeVelocity.y, -seenByBall.relativeVelocity.y, 1e-5);
    EXPECT_NEAR(ball.transform.position().y, 0.25f, 0.02f) << "it rests on the ground";
}

TEST(ContactDispatch, TriggersCallTheirOwnAndTheirBodysObjectSolidCollidersOnlyTheBodys) {
    for (const bool childIsTrigger : {true, false}) {
        TestHost host;
        Scene& scene = host.scene();
        GameObject& ground = MakeStaticBox(scene, "ground", {0, -0.5f, 0}, {10, 1});
        GameObject& body = MakeObject(scene, "body", {0, 1, 0});
        body.AddComponent<Rigidbody2D>();
        auto& bodyLog = body.AddComponent<ContactLog>();
        bodyLog.SetEnabled(false);  // contact calls reach disabled components too
        GameObject& foot = MakeObject(scene, "foot", {0, 0.6f, 0}, &body);
        // The foot has a collider but no rigid body of its own, so its shape belongs to the body
        // of its parent. This is what makes the parent a receiver of the foot's contacts.
        foot.AddComponent<CircleCollider2D>(0.2f).SetTrigger(childIsTrigger);
        auto& footLog = foot.AddComponent<ContactLog>();
        host.Seconds(1.0);

        const bool trigger = childIsTrigger;
        EXPECT_EQ(footLog.Count(trigger), childIsTrigger ? 1 : 0) << "trigger " << childIsTrigger;
        EXPECT_EQ(bodyLog.Count(trigger), 1) << "trigger " << childIsTrigger;
        EXPECT_EQ(LogOf(ground).Count(trigger), 1) << "trigger " << childIsTrigger;
        // The sum over both kinds of call shows that none of the wrong kind came in: foot, body
        // and ground make 3 for a trigger, body and ground 2 for a solid collider.
        EXPECT_EQ(footLog.calls.size() + bodyLog.calls.size() + LogOf(ground).calls.size(), childIsTrigger ? 3u : 2u);
        ASSERT_FALSE(bodyLog.calls.empty());
        EXPECT_EQ(bodyLog.calls[0].other, "ground");
    }
}

/// What a handler does to its own side when it hears of a contact.
enum class Reaction { DestroyObject, DeactivateObject, DisableCollider };

// Each reaction takes the mover's collider out of the world by a different route, and the dispatch
// has to notice all three.
void React(GameObject& self, Reaction reaction) {
    switch (reaction) {
        case Reaction::DestroyObject: self.scene().Destroy(self); break;
        case Reaction::DeactivateObject: self.SetActive(false); break;
        case Reaction::DisableCollider: self.GetComponent<Collider2D>()->SetEnabled(false); break;
    }
}

TEST(ContactDispatch, ASideThatLeftTheWorldInAHandlerGetsNoFurtherCallsInThatDispatch) {
    // Two contacts begin in the same step for each mover; the first handler takes the mover away.
    for (const bool kinematicTrigger : {true, false}) {
        for (Reaction reaction : {Reaction::DestroyObject, Reaction::DeactivateObject, Reaction::DisableCollider}) {
            TestHost host;
            Scene& scene = host.scene();
            // The boxes end at x = -0.1 and x = 0.1. That gap of 0.2 is narrower than the mover,
            // whose radius is 0.3, so a mover at x = 0 meets both.
            GameObject& left = MakeStaticBox(scene, "left", {-0.6f, 0, 0}, {1, 1});
            GameObject& right = MakeStaticBox(scene, "right", {0.6f, 0, 0}, {1, 1});
            GameObject& mover = kinematicTrigger ? MakeBall(scene, "mover", {0, 5, 0}, RigidbodyType2D::Kinematic, 0.3f, true)
                                                 : MakeBall(scene, "mover", {0, 0.9f, 0}, RigidbodyType2D::Dynamic, 0.3f);
            // The log comes first, so its count is exactly the calls the mover received.
            auto& second = mover.AddComponent<ContactLog>();
            LogOf(mover).onContact = [&, reaction](ContactLog&) { React(mover, reaction); };
            // The kinematic mover starts far above and is placed between the boxes before the
            // step, so both overlaps begin together.
            if (kinematicTrigger) mover.transform.SetPosition({0, 0.2f, 0});
            // Stepping the world directly: no frame end, so a destroyed mover is still there to ask.
            auto& world = scene.GetService<PhysicsWorld>();
            // One step is enough for the placed trigger. The ball first falls about 0.12 m, from y
            // = 0.9 to 0.78, where it touches both upper corners at once.
            for (int i = 0; i < (kinematicTrigger ? 1 : 20); ++i) world.Step();

            const std::string label = std::string(kinematicTrigger ? "trigger" : "ball") + ", reaction " + std::to_string(int(reaction));
            EXPECT_EQ(LogOf(mover).calls.size(), 1u) << label;
            EXPECT_EQ(second.calls.size(), 0u) << label << ": the second component on the same object is not called";
            // The second contact is not dropped as a whole: the mover's side is skipped, but the
            // box on the other side still gets its call.
            EXPECT_EQ(LogOf(left).calls.size() + LogOf(right).calls.size(), 2u) << label << ": the boxes still hear of it";
        }
    }
}

TEST(ContactDispatch, ACollidersPiecesEnterTogetherOnce) {
    TestHost host;
    Scene& scene = host.scene();
    GameObject& ground = MakeObject(scene, "ground", {0, 0, 0});
    // Four points make three segments, and the plank, reaching from x = -1 to 1, lies across all
    // of them. Contacts with several pieces of one collider must still give a single enter call
    // per side.
    ground.AddComponent<EdgeCollider2D>(std::vector<Vec2>{{-3, 0}, {-0.1f, 0}, {0.1f, 0}, {3, 0}});
    ground.AddComponent<ContactLog>();
    GameObject& plank = MakeObject(scene, "plank", {0, 0.5f, 0});
    plank.AddComponent<Rigidbody2D>();
    plank.AddComponent<BoxCollider2D>(Vec2{2, 0.2f});
    plank.AddComponent<ContactLog>();
    host.Seconds(1.0);
    EXPECT_EQ(LogOf(plank).collisions(), 1);
    EXPECT_EQ(LogOf(ground).collisions(), 1);
    // The plank is 0.2 high, so at rest on y = 0 its centre is at 0.1.
    EXPECT_NEAR(plank.transform.position().y, 0.1f, 0.03f);
}

TEST(ContactDispatch, AHandlerThatThrowsEndsOnlyItsOwnCall) {
    struct Thrower : Component {
        void OnCollisionEnter2D(Collision2D&) override { throw std::runtime_error("bad handler"); }
    };
    TestHost host;
    Scene& scene = host.scene();
    MakeStaticBox(scene, "ground", {0, -0.5f, 0}, {10, 1});
    GameObject& ball = MakeObject(scene, "ball", {0, 1, 0});
    ball.AddComponent<Rigidbody2D>();
    ball.AddComponent<CircleCollider2D>(0.25f);
    // The throwing component is added before the log, so the log's count of 1 shows that the
    // exception did not keep the call from the next component.
    ball.AddComponent<Thrower>();
    auto& log = ball.AddComponent<ContactLog>();
    host.Seconds(1.0);
    EXPECT_EQ(log.collisions(), 1);
    // The message names the handler, the object and the exception's text, which is what is left to
    // find the failure by once the exception has been caught.
    EXPECT_TRUE(host.LogContains("OnCollisionEnter2D on 'ball' failed: bad handler"));
}

}  // namespace
