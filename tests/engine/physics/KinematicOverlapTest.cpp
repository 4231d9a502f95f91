/*
 * Checks the enter calls for pairs without a dynamic body, for which Box2D makes no contacts of
 * its own. Objects are placed or moved through their transforms, a few frames run, and the
 * ContactLog on both sides is counted. An overlap must be reported once on either side when it
 * begins, and again only after the pair has parted or a collider was changed. The later tests vary
 * body types, scale and parenting.
 */
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "TestHost.h"

using namespace physics_test;

namespace {

TEST(KinematicOverlap, AKinematicTriggerEntersAStaticBoxOnceAndAgainOnlyAfterLeaving) {
    TestHost host;
    Scene& scene = host.scene();
    GameObject& box = MakeStaticBox(scene, "box", {0, 0, 0}, {1, 1});
    GameObject& probe = MakeBall(scene, "probe", {-3, 0, 0}, RigidbodyType2D::Kinematic, 0.2f, true);
    host.Frames(3);
    EXPECT_EQ(LogOf(probe).calls.size(), 0u);

    // A jump straight to the centre: the entry is found from where the probe ends up, not from the
    // path it took.
    probe.transform.SetPosition({0, 0, 0});
    host.Frames(4);
    ASSERT_EQ(LogOf(probe).triggers(), 1);
    EXPECT_EQ(LogOf(probe).calls[0].other, "box");
    ASSERT_EQ(LogOf(box).triggers(), 1);
    EXPECT_EQ(LogOf(box).calls[0].other, "probe");

    // The centre is still within the box's half width of 0.5, so the overlap goes on and no second
    // entry may be logged.
    probe.transform.SetPosition({0.3f, 0.1f, 0});  // still inside
    host.Frames(3);
    EXPECT_EQ(LogOf(probe).triggers(), 1);

    probe.transform.SetPosition({3, 0, 0});
    // These frames let the world see the pair apart; the return below then counts as a new entry.
    // Leaving adds nothing to the log.
    host.Frames(2);
    EXPECT_EQ(LogOf(probe).triggers(), 1);
    probe.transform.SetPosition({0, 0, 0});
    host.Frames(2);
    EXPECT_EQ(LogOf(probe).triggers(), 2);
    EXPECT_EQ(LogOf(box).triggers(), 2);
    // The probe's collider is a trigger, so neither side may log a solid collision.
    EXPECT_EQ(LogOf(box).collisions() + LogOf(probe).collisions(), 0);
}

TEST(KinematicOverlap, AColliderSwitchedOffAndOnEntersAgainLikeBox2DContactsDo) {
    TestHost host;
    Scene& scene = host.scene();
    MakeStaticBox(scene, "zone", {0, 0, 0}, {2, 2}, true);
    GameObject& probe = MakeBall(scene, "probe", {0, 0, 0}, RigidbodyType2D::Kinematic, 0.2f, true);
    host.Frames(2);
    ASSERT_EQ(LogOf(probe).triggers(), 1);
    auto& collider = *probe.GetComponent<Collider2D>();
    // No frame runs between off and on, yet the overlap must be reported anew, which takes the
    // count from 1 to 2.
    collider.SetEnabled(false);
    collider.SetEnabled(true);
    host.Frames(2);
    EXPECT_EQ(LogOf(probe).triggers(), 2);
    // Changing the trigger flag also starts the pair afresh, so a third entry follows although
    // nothing moved.
    collider.SetTrigger(false);  // still a pair with a trigger: the zone
    host.Frames(2);
    EXPECT_EQ(LogOf(probe).triggers(), 3);
}

TEST(KinematicOverlap, ReportsOnlyPairsWithATriggerAKinematicBodyAndNoDynamicOne) {
    // What one object of the pair is made of. Without a body the type is not used, and the object
    // becomes a plain static box.
    struct Side {
        bool hasBody;  // false: static scenery
        RigidbodyType2D type;
        bool trigger;
    };
    struct Case {
        const char* name;
        Side a, b;
        int enters;  // on each side
    };
    const Side staticSolid{false, RigidbodyType2D::Static, false};
    const Side staticTrigger{false, RigidbodyType2D::Static, true};
    const Side staticBodyTrigger{true, RigidbodyType2D::Static, true};
    const Side kinematicSolid{true, RigidbodyType2D::Kinematic, false};
    const Side kinematicTrigger{true, RigidbodyType2D::Kinematic, true};
    // A pair reports when at least one side is a trigger and at least one has a kinematic body.
    // Two solid kinematic boxes lack the trigger, and two static ones lack the kinematic body, so
    // those rows expect 0.
    const Case cases[] = {
        {"kinematic trigger, static solid", kinematicTrigger, staticSolid, 1},
        {"kinematic trigger, kinematic solid", kinematicTrigger, kinematicSolid, 1},
        {"kinematic trigger, kinematic trigger", kinematicTrigger, kinematicTrigger, 1},
        {"kinematic solid, static trigger", kinematicSolid, staticTrigger, 1},
        {"kinematic solid, static-body trigger", kinematicSolid, staticBodyTrigger, 1},
        {"kinematic solid, kinematic solid", kinematicSolid, kinematicSolid, 0},
        {"static trigger, static solid", staticTrigger, staticSolid, 0},
        {"static trigger, static-body trigger", staticTrigger, staticBodyTrigger, 0},
    };
    for (const Case& c : cases) {
        TestHost host;
        Scene& scene = host.scene();
        // Builds one side as a 1 by 1 box with a log, so that the rows differ only in body and
        // trigger flag.
        auto make = [&](const char* name, const Side& side, float x) -> GameObject& {
            if (!side.hasBody) return MakeStaticBox(scene, name, {x, 0, 0}, {1, 1}, side.trigger);
            GameObject& o = MakeObject(scene, name, {x, 0, 0});
            o.AddComponent<Rigidbody2D>(side.type);
            o.AddComponent<BoxCollider2D>(Vec2{1, 1}).SetTrigger(side.trigger);
            o.AddComponent<ContactLog>();
            return o;
        };
        GameObject& a = make("a", c.a, -5.0f);
        GameObject& b = make("b", c.b, 0.0f);
        host.Frames(2);
        // The boxes start 5 apart and don't touch; this move overlaps them by 0.8 on both axes, so
        // the entry happens during the frames below.
        a.transform.SetPosition({0.2f, 0.2f, 0});
        host.Frames(3);
        EXPECT_EQ(LogOf(a).triggers(), c.enters) << c.name;
        EXPECT_EQ(LogOf(b).triggers(), c.enters) << c.name;
    }
}

TEST(KinematicOverlap, AnOutlineThatGrowsIntoAnotherEntersThoughNeitherBodyMoves) {
    // The ball sits off the box's corner: their broad-phase boxes overlap, their outlines do not,
    // until one of them is scaled up in place.
    struct Case {
        const char* name;
        bool growBall;
        Vec3 scale;
    };
    // The ball's centre is about 0.141 from the box's corner at (0.5, 0.5), more than its radius
    // of 0.1. Doubled, the radius of 0.2 reaches the corner; scaled by 1.3, the box's half width
    // of 0.65 takes in the ball's centre at 0.6.
    const Case cases[] = {
        {"the kinematic trigger grows", true, {2, 2, 1}},
        {"the static box grows", false, {1.3f, 1.3f, 1}},
    };
    for (const Case& c : cases) {
        TestHost host;
        Scene& scene = host.scene();
        GameObject& box = MakeStaticBox(scene, "box", {0, 0, 0}, {1, 1});
        GameObject& ball = MakeBall(scene, "ball", {0.6f, 0.6f, 0}, RigidbodyType2D::Kinematic, 0.1f, true);
        host.Frames(3);
        // Makes sure the pair starts apart, or the entry below would prove nothing about scaling.
        ASSERT_EQ(LogOf(ball).triggers(), 0) << c.name;
        (c.growBall ? ball : box).transform.SetLocalScale(c.scale);
        host.Frames(2);
        EXPECT_EQ(LogOf(ball).triggers(), 1) << c.name;
        EXPECT_EQ(LogOf(box).triggers(), 1) << c.name;
    }
}

TEST(KinematicOverlap, ChildrenOfAMovingObjectCarryTheirKinematicTriggersAlong) {
    TestHost host;
    Scene& scene = host.scene();
    GameObject& wall = MakeStaticBox(scene, "wall", {4, 0, 0}, {0.5f, 4});
    GameObject& walker = MakeObject(scene, "walker", {0, 0, 0});
    GameObject& hand = MakeBall(scene, "hand", {1, 0, 0}, RigidbodyType2D::Kinematic, 0.2f, true);
    hand.transform.SetParent(&walker.transform);
    // Sixty moves of 0.05 carry the hand from x = 1 to 4, the middle of the wall. It touches the
    // wall's face at 3.75 once its centre passes 3.55, and stays in contact for the remaining
    // frames, so one entry is due.
    for (int i = 0; i < 60; ++i) {
        walker.transform.Translate({0.05f, 0, 0});
        host.Frames(1);
    }
    EXPECT_NEAR(hand.GetComponent<Rigidbody2D>()->position().x, 4.0f, 1e-4);
    EXPECT_EQ(LogOf(hand).triggers(), 1);
    EXPECT_EQ(LogOf(wall).triggers(), 1);
}

}  // namespace
