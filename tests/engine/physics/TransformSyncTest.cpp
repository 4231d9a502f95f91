/*
 * Poses travel two ways here: a dynamic Rigidbody2D moves the transform of its GameObject, while a
 * kinematic or static one takes its pose from that transform. The tests build a small scene in a
 * TestHost, set poses and velocities, run frames and then compare the two sides. Between frames
 * they also change the position, parent, body type or scale, and expect the next frames to carry
 * on from the new state. Expected distances rest on a frame of 1/60 second, so 6 units per second
 * gives 0.1 units per frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestKit.h"
#include "TestHost.h"

using namespace physics_test;

namespace {

void ExpectBodyAtTransform(GameObject& object, float tolerance = 1e-4f) {
    // The object must carry a Rigidbody2D of its own, since the pointer is dereferenced at once.
    const auto& body = *object.GetComponent<Rigidbody2D>();
    const Vec3 p = object.transform.position();
    EXPECT_NEAR(body.position().x, p.x, tolerance) << object.name;
    EXPECT_NEAR(body.position().y, p.y, tolerance) << object.name;
    // The body's angle is that of the object's x axis in the plane.
    const Vec3 right = object.transform.right();
    // The remainder brings the difference into -180 to 180 degrees, so whole turns don't count: a
    // body at 370 and an axis at 10 differ by 360, which becomes 0.
    EXPECT_NEAR(std::remainder(body.rotation() - AngleDegrees(right.xy()), 360.0f), 0.0f, 0.01f) << object.name;
}

TEST(TransformSync, ADynamicBodyMovesItsObjectAndTurnsItInThePlane) {
    TestHost host;
    GameObject& wheel = MakeBall(host.scene(), "wheel", {1, 2, 5}, RigidbodyType2D::Dynamic, 0.5f);
    auto& body = *wheel.GetComponent<Rigidbody2D>();
    // Without gravity and angular drag the motion is exact arithmetic: x goes from 1 to 1 + 3 * 1
    // = 4 in one second, and the angle from 0 to 90 degrees.
    body.SetGravityScale(0.0f);
    body.SetAngularDrag(0.0f);
    body.SetVelocity({3, 0});
    body.SetAngularVelocity(90.0f);
    host.Seconds(1.0);
    EXPECT_NEAR(wheel.transform.position().x, 4.0f, 1e-3);
    EXPECT_NEAR(wheel.transform.position().y, 2.0f, 1e-5);
    EXPECT_FLOAT_EQ(wheel.transform.position().z, 5.0f) << "depth is the object's own";
    EXPECT_NEAR(wheel.transform.eulerAngles().z, 90.0f, 0.05f);
}

TEST(TransformSync, AMirroredObjectKeepsItsMirrorWhileItsBodyTurns) {
    TestHost host;
    GameObject& part = MakeBall(host.scene(), "part", {0, 0, 0}, RigidbodyType2D::Dynamic, 0.5f);
    part.transform.SetLocalEulerAngles({0, 180, 10});
    auto& body = *part.GetComponent<Rigidbody2D>();
    body.SetGravityScale(0.0f);
    body.SetAngularDrag(0.0f);
    // One frame must run first, so that the body has taken over the mirrored pose before its angle
    // is read.
    host.Frames(1);
    const float before = body.rotation();
    EXPECT_NEAR(before, 170.0f, 1e-3) << "the x axis of the mirrored object points at 180 - 10 degrees";
    body.SetAngularVelocity(60.0f);
    // Half a second at 60 degrees per second turns the x axis from 170 to 200 degrees. With the y
    // angle still 180 the axis points at 180 - z, so z becomes -20, which is read as 340.
    host.Seconds(0.5);
    EXPECT_NEAR(body.rotation() - before, 30.0f, 0.05f);
    EXPECT_NEAR(part.transform.eulerAngles().y, 180.0f, 1e-3);
    // Mirrored about y, a turn of +30° in the plane shows as z going from 10 to -20.
    EXPECT_NEAR(part.transform.eulerAngles().z, 340.0f, 0.05f);
}

// A child written before its parent would be carried along when the parent is written afterwards,
// and would end up off its own body. Comparing each link with its body in each frame exposes that.
TEST(TransformSync, NestedDynamicPartsAreWrittenBackParentFirst) {
    TestHost host;
    Scene& scene = host.scene();
    GameObject& root = MakeObject(scene, "root", {0, 0, 0});
    root.transform.SetLocalEulerAngles({0, 180, 0});
    // Made child first, then nested: the order they were made in is the wrong one for writing back.
    std::vector<GameObject*> chain;
    for (int i = 0; i < 4; ++i) {
        GameObject& link = MakeBall(scene, "link" + std::to_string(i), {float(i), 0, 0}, RigidbodyType2D::Dynamic, 0.2f);
        auto& body = *link.GetComponent<Rigidbody2D>();
        // Speeds and spins differ from link to link, so each parent moves relative to its child
        // and a wrong order can't cancel out.
        body.SetVelocity({0.5f * float(i), 1.0f + float(i)});
        body.SetAngularVelocity(30.0f * float(i + 1));
        chain.push_back(&link);
    }
    // Each link goes under the one made after it, so link3 is the outermost and link0 the
    // innermost. The root above them is turned 180 degrees about y, which makes the chain's local
    // poses mirrored as well.
    for (int i = 0; i < 3; ++i) chain[size_t(i)]->transform.SetParent(&chain[size_t(i) + 1]->transform);
    chain[3]->transform.SetParent(&root.transform);
    for (int frame = 0; frame < 30; ++frame) {
        host.Frames(1);
        for (GameObject* link : chain) ExpectBodyAtTransform(*link);
    }
}

TEST(TransformSync, KinematicAndStaticBodiesFollowTheirTransform) {
    for (RigidbodyType2D type : {RigidbodyType2D::Kinematic, RigidbodyType2D::Static}) {
        TestHost host;
        Scene& scene = host.scene();
        GameObject& carrier = MakeObject(scene, "carrier", {0, 0, 0});
        GameObject& part = MakeBall(scene, "part", {1, 0, 0}, type, 0.2f);
        part.transform.SetParent(&carrier.transform);
        carrier.transform.SetPosition({2, 3, 0});
        // The part's local offset (1, 0) turned by 90 degrees is (0, 1), so under a carrier at (2,
        // 3) its world position is (2, 4).
        carrier.transform.SetLocalEulerAngles({0, 0, 90});
        host.Frames(1);
        EXPECT_NEAR(part.GetComponent<Rigidbody2D>()->position().x, 2.0f, 1e-4);
        EXPECT_NEAR(part.GetComponent<Rigidbody2D>()->position().y, 4.0f, 1e-4);
        EXPECT_NEAR(part.GetComponent<Rigidbody2D>()->rotation(), 90.0f, 1e-3);
        EXPECT_NEAR(part.transform.position().x, 2.0f, 1e-4) << "the body does not move the object back";
    }
}

TEST(TransformSync, SwitchingBodyTypeKeepsThePoseTheObjectHasNow) {
    TestHost host;
    GameObject& part = MakeBall(host.scene(), "part", {0, 0, 0}, RigidbodyType2D::Kinematic, 0.2f);
    auto& body = *part.GetComponent<Rigidbody2D>();
    body.SetGravityScale(0.0f);
    host.Frames(2);
    part.transform.SetPosition({5, 1, 0});  // moved after the last step
    // The switch must start from the transform as it is now, not from the pose of the last step.
    // One frame at 6 units per second then leads from 5 to 5.1; a stale pose would give 0.1.
    body.SetIsKinematic(false);
    body.SetVelocity({6, 0});
    host.Frames(1);
    EXPECT_NEAR(part.transform.position().x, 5.1f, 1e-4);
    EXPECT_NEAR(part.transform.position().y, 1.0f, 1e-4);

    body.SetIsKinematic(true);
    EXPECT_EQ(body.velocity(), Vec2{}) << "a kinematic body stops and waits for its transform";
    // Had the old velocity survived the switch, three frames would have carried the object on to
    // 5.4.
    host.Frames(3);
    EXPECT_NEAR(part.transform.position().x, 5.1f, 1e-4);
}

TEST(TransformSync, ReparentingKeepsTheWorldPoseOfAFlyingBody) {
    TestHost host;
    Scene& scene = host.scene();
    GameObject& holder = MakeObject(scene, "holder", {-3, 2, 0});
    holder.transform.SetLocalEulerAngles({0, 0, 45});
    // The holder is moved, turned and scaled, so the stone's local pose must change on reparenting
    // for its world pose to stay. Mixing up the two spaces would show as a jump or a bent flight
    // path.
    holder.transform.SetLocalScale({2, 2, 1});
    GameObject& stone = MakeBall(scene, "stone", {0, 0, 0}, RigidbodyType2D::Dynamic, 0.2f);
    auto& body = *stone.GetComponent<Rigidbody2D>();
    body.SetGravityScale(0.0f);
    body.SetVelocity({6, 0});
    host.Frames(10);
    const Vec3 before = stone.transform.position();
    stone.transform.SetParent(&holder.transform);
    host.Frames(1);
    EXPECT_NEAR(stone.transform.position().x, before.x + 0.1f, 1e-4);
    EXPECT_NEAR(stone.transform.position().y, before.y, 1e-4);
    EXPECT_NEAR(body.velocity().x, 6.0f, 1e-4);
}

TEST(TransformSync, MovingADynamicBodysObjectTeleportsItAndKeepsItsVelocity) {
    TestHost host;
    GameObject& arrow = MakeBall(host.scene(), "arrow", {0, 0, 0}, RigidbodyType2D::Dynamic, 0.1f);
    auto& body = *arrow.GetComponent<Rigidbody2D>();
    body.SetGravityScale(0.0f);
    body.SetVelocity({0, 6});
    host.Frames(5);
    // The new position replaces the simulated one but leaves the velocity alone, so the next frame
    // adds 6 / 60 = 0.1 and y ends at 1000.1.
    arrow.transform.SetPosition({1000, 1000, 0});
    host.Frames(1);
    EXPECT_NEAR(arrow.transform.position().x, 1000.0f, 1e-3);
    EXPECT_NEAR(arrow.transform.position().y, 1000.1f, 1e-3);
}

TEST(TransformSync, CollidersFollowTheirObjectsScaleAndPlaceUnderTheBody) {
    TestHost host;
    Scene& scene = host.scene();
    GameObject& body = MakeObject(scene, "body", {0, 0, 0});
    body.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    GameObject& shield = MakeObject(scene, "shield", {1, 0, 0}, &body);
    // The box is 0.5 wide around x = 1, so it covers 0.75 to 1.25: 1.2 lies inside and 1.4
    // outside.
    auto& box = shield.AddComponent<BoxCollider2D>(Vec2{0.5f, 1});
    host.Frames(1);
    ASSERT_EQ(box.attachedRigidbody(), body.GetComponent<Rigidbody2D>());
    EXPECT_TRUE(box.OverlapPoint({1.2f, 0.4f}));
    EXPECT_FALSE(box.OverlapPoint({1.4f, 0.4f}));

    // Doubling the width to 1 and moving the centre to -1 makes the box cover -1.5 to -0.5 in x.
    // The point -1.4 is inside only if both changes reached the shape.
    shield.transform.SetLocalScale({2, 1, 1});
    shield.transform.SetLocalPosition({-1, 0, 0});
    host.Frames(1);
    EXPECT_TRUE(box.OverlapPoint({-1.4f, 0.4f}));
    EXPECT_FALSE(box.OverlapPoint({1.2f, 0.4f}));

    // A turn of 90 degrees takes the centre from (-1, 0) to (0, -1) and lays the width along y,
    // which then covers -1.5 to -0.5.
    body.transform.SetLocalEulerAngles({0, 0, 90});
    host.Frames(1);
    EXPECT_TRUE(box.OverlapPoint({0.0f, -1.4f})) << "turned with the body";
}

TEST(TransformSync, AColliderJoinsARigidbodyAddedLaterAndStandsAloneAgainWhenItGoes) {
    TestHost host;
    Scene& scene = host.scene();
    GameObject& crate = MakeObject(scene, "crate", {0, 3, 0});
    auto& box = crate.AddComponent<BoxCollider2D>();
    host.Frames(1);
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    auto& body = crate.AddComponent<Rigidbody2D>();
    host.Frames(30);
    EXPECT_EQ(box.attachedRigidbody(), &body);
    EXPECT_LT(crate.transform.position().y, 2.0f) << "falls with its new body";
    scene.Destroy(body);
    // Frames run before y is sampled, so that the removal has taken effect. From there on the
    // crate must not move at all, hence the exact comparison.
    host.Frames(2);
    const float y = crate.transform.position().y;
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    EXPECT_TRUE(box.hasShape());
    host.Frames(10);
    EXPECT_EQ(crate.transform.position().y, y);
}

}  // namespace
