#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "PhysicsTestKit.h"
#include "TestHost.h"

using namespace physics_test;

namespace {

/// A box of balls that tumble onto each other: many contacts, solved in whatever order Box2D
/// keeps them.
void BuildPile(Scene& scene) {
    MakeStaticBox(scene, "floor", {0, -0.5f, 0}, {6, 1});
    MakeStaticBox(scene, "left", {-3.5f, 2, 0}, {1, 6});
    MakeStaticBox(scene, "right", {3.5f, 2, 0}, {1, 6});
    for (int i = 0; i < 24; ++i) {
        MakeBall(scene, "ball", {-2.4f + 0.37f * float(i % 12), 1.0f + 0.6f * float(i / 12) + 0.05f * float(i % 3), 0},
                 RigidbodyType2D::Dynamic, 0.3f);
    }
}

/// Other bodies first, made and destroyed in another order.
void BuildClutter(Scene& scene) {
    for (int i = 0; i < 40; ++i) MakeBall(scene, "clutter", {float(i % 7), float(i / 7), 0}, RigidbodyType2D::Dynamic, 0.2f);
    MakeStaticBox(scene, "shelf", {0, -2, 0}, {20, 1});
}

/// Where every ball of the pile is after two seconds, bit for bit.
std::vector<std::uint32_t> PileAfterTwoSeconds(bool clutterFirst) {
    TestHost host;
    Scene& scene = host.scene();
    scene.RegisterSceneBuilder("Pile", BuildPile);
    scene.RegisterSceneBuilder("Clutter", BuildClutter);
    if (clutterFirst) {
        scene.LoadScene("Clutter");
        host.Frames(37);
    }
    scene.LoadScene("Pile");
    host.Frames(120);
    std::vector<std::uint32_t> bits;
    for (const GameObject* object : scene.Objects()) {
        if (object->name != "ball") continue;
        bits.push_back(std::bit_cast<std::uint32_t>(object->transform.position().x));
        bits.push_back(std::bit_cast<std::uint32_t>(object->transform.position().y));
    }
    return bits;
}

}  // namespace

TEST(FreshWorld, ASceneStepsTheSameWhetherItComesFirstOrAfterOthersThatHeldBodies) {
    const auto first = PileAfterTwoSeconds(false);
    ASSERT_EQ(first.size(), 48u);
    EXPECT_EQ(PileAfterTwoSeconds(true), first);
}
