/*
 * Checks point and ray queries on a scene, mostly without running any frames, so a query has to
 * reflect changes made just before it. Colliders are stacked at the same x and y with different
 * depths, layers and ages, and the name of the one returned shows which rule decided. The last
 * test covers how polygon paths become shapes, again by asking which points they contain.
 */
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "TestHost.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"

using namespace physics_test;

namespace {

// Cards cover -1 to 1 on both axes and differ in depth, layer and trigger flag, so one point hits
// the whole stack.
GameObject& Card(Scene& scene, const std::string& name, float z, int layer = 0, bool trigger = false) {
    GameObject& card = MakeStaticBox(scene, name, {0, 0, z}, {2, 2}, trigger);
    card.layer = layer;
    return card;
}

// Turns a miss into a readable name, so hits and misses are compared the same way and no null
// pointer is followed.
std::string NameOf(const Collider2D* collider) { return collider ? collider->gameObject().name : "(none)"; }

TEST(Physics2D, PickTopmostChoosesTheColliderNearestTheCameraAndSkipsIgnoreRaycast) {
    TestHost host;
    Scene& scene = host.scene();
    Card(scene, "back", 1.0f);
    GameObject& front = Card(scene, "front", -1.0f, 0, true);  // triggers count
    Card(scene, "overlay", -5.0f, Physics2D::kIgnoreRaycastLayer);
    // A lower z is nearer: -1 beats 1, and the overlay at -5 would win if its layer weren't
    // skipped.
    EXPECT_EQ(NameOf(Physics2D::PickTopmost(scene, {0.5f, 0.5f})), "front");
    EXPECT_EQ(NameOf(Physics2D::PickTopmost(scene, {3.0f, 0.0f})), "(none)");

    front.GetComponent<Collider2D>()->SetEnabled(false);
    EXPECT_EQ(NameOf(Physics2D::PickTopmost(scene, {0.5f, 0.5f})), "back");
    front.GetComponent<Collider2D>()->SetEnabled(true);
    front.SetActive(false);
    EXPECT_EQ(NameOf(Physics2D::PickTopmost(scene, {0.5f, 0.5f})), "back");
    front.SetActive(true);
    front.transform.SetPosition({10, 0, -1});  // moved this frame: the query sees it gone
    EXPECT_EQ(NameOf(Physics2D::PickTopmost(scene, {0.5f, 0.5f})), "back");
}

TEST(Physics2D, AtEqualDepthTheLatestMadeColliderWins) {
    TestHost host;
    Scene& scene = host.scene();
    Card(scene, "first", 0.0f);
    Card(scene, "second", 0.0f);
    // This collider belongs to a kinematic body while the cards have none; age must decide across
    // both kinds.
    GameObject& body = MakeBall(scene, "third", {0, 0, 0}, RigidbodyType2D::Kinematic, 0.5f);
    EXPECT_EQ(NameOf(Physics2D::PickTopmost(scene, {0, 0})), "third");
    body.SetActive(false);
    EXPECT_EQ(NameOf(Physics2D::PickTopmost(scene, {0, 0})), "second");
    // The list runs from topmost to lowest, the same order that PickTopmost follows.
    const auto all = Physics2D::OverlapPointAll(scene, {0, 0}, Physics2D::kAllLayers);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(NameOf(all[0]), "second");
    EXPECT_EQ(NameOf(all[1]), "first");
}

TEST(Physics2D, OverlapPointHonoursTheLayerMask) {
    TestHost host;
    Scene& scene = host.scene();
    Card(scene, "ui", -2.0f, Physics2D::kIgnoreRaycastLayer);
    Card(scene, "world", 0.0f, 8);
    // The default mask leaves out the ignore-raycast layer; with all layers the nearer card at z =
    // -2 wins. The mask holds one bit per layer, so 1u << 3 matches neither card.
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint(scene, {0, 0})), "world");
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint(scene, {0, 0}, Physics2D::kAllLayers)), "ui");
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint(scene, {0, 0}, 1u << 3)), "(none)");
}

TEST(Physics2D, RaycastFindsTheClosestHitAlongTheRay) {
    TestHost host;
    Scene& scene = host.scene();
    MakeStaticBox(scene, "near", {0, 0, 0}, {1, 1});
    MakeStaticBox(scene, "far", {3, 0, 0}, {1, 1});
    GameObject& hidden = MakeStaticBox(scene, "hidden", {-2, 0, 0}, {1, 1});
    hidden.layer = Physics2D::kIgnoreRaycastLayer;

    // The direction has length 2, but the distance comes back in world units: from -5 to the near
    // box's face at -0.5 is 4.5.
    const RaycastHit2D hit = Physics2D::Raycast(scene, {-5, 0}, {2, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(NameOf(hit.collider), "near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3);
    EXPECT_NEAR(hit.point.x, -0.5f, 1e-3);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4);

    // Four units from -5 end at -1, half a unit before that face.
    EXPECT_EQ(NameOf(Physics2D::Raycast(scene, {-5, 0}, {1, 0}, 4.0f).collider), "(none)") << "too short";
    EXPECT_EQ(NameOf(Physics2D::Raycast(scene, {-5, 0}, {1, 0}, 10.0f, Physics2D::kAllLayers).collider), "hidden");
    // A zero direction gives no ray and must count as a miss.
    EXPECT_FALSE(Physics2D::Raycast(scene, {-5, 0}, {0, 0}));

    // This ray starts inside the far box, so it hits at distance 0 with a normal pointing back
    // against its direction.
    const RaycastHit2D inside = Physics2D::Raycast(scene, {3.2f, 0.1f}, {0, 1});
    EXPECT_EQ(NameOf(inside.collider), "far");
    EXPECT_EQ(inside.distance, 0.0f);
    EXPECT_NEAR(inside.normal.y, -1.0f, 1e-5);
}

TEST(Physics2D, LongConvexPathsAreCutIntoPiecesAndConcaveOnesRefused) {
    TestHost host;
    Scene& scene = host.scene();
    // Twenty corners are more than one Box2D polygon can hold, so the disc needs several. The
    // points tested on opposite sides show that no piece is missing.
    std::vector<Vec2> circle;
    for (int i = 0; i < 20; ++i) {
        const float a = float(i) * 2.0f * 3.14159265f / 20.0f;
        circle.push_back({std::cos(a), std::sin(a)});
    }
    GameObject& disc = MakeObject(scene, "disc", {0, 0, 0});
    auto& polygon = disc.AddComponent<PolygonCollider2D>(circle);
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint(scene, {0.9f, 0.1f})), "disc");
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint(scene, {-0.6f, -0.6f})), "disc");
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint(scene, {0.8f, 0.8f})), "(none)");

    polygon.SetPoints({{0, 0}, {2, 0}, {2, 2}, {1, 0.5f}, {0, 2}});  // an arrow head, not convex
    // The point lies within the arrow head, so a miss shows that the path was dropped and not
    // replaced by its convex hull.
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint(scene, {0.5f, 0.2f})), "(none)");
    EXPECT_FALSE(polygon.hasShape());
    EXPECT_TRUE(host.LogContains("is not convex and is left out; split it into convex paths"));
    polygon.SetPoints({{0, 0}, {2, 0}, {1, 0.5f}});
    // Adds a second path beside the one at index 0. The point (0.3, 1.0) is above the first
    // triangle, which ends at y = 0.5, so only this path can contain it.
    polygon.SetPath(1, {{0, 0}, {1, 0.5f}, {0, 2}});
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint(scene, {0.3f, 1.0f})), "disc");
}

}  // namespace
