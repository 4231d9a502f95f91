/*
 * Checks the engine's random draws and its transform maths with two kinds of comparison. Hierarchy
 * poses are compared within a small tolerance, while quaternions and rotation matrices are
 * compared by their raw bits where a shortcut path must round just like the general one. The
 * random tests seed the generator through static calls before drawing, so they don't depend on
 * what ran earlier. Tests that need objects build a small tree in their own TestHost and read
 * world values back after setting local ones.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "TestHost.h"

using engine::Random;
using engine::Vec3;

TEST(Random, IntegerRangeNeverDrawsItsUpperBoundAndFloatRangeReachesBoth) {
    Random::Seed(42);
    std::set<int> ints;
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        ints.insert(Random::Range(0, 3));
        const float f = Random::Range(0.0f, 1.0f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        // The slack allows for rounding in Length on a point at the rim.
        ASSERT_LE(Random::insideUnitCircle().Length(), 1.0f + 1e-6f);
    }
    EXPECT_EQ(ints, (std::set<int>{0, 1, 2}));
    // With 20000 draws, a uniform source comes this near to both ends almost surely, and the fixed
    // seed makes the outcome repeatable.
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    // An empty or reversed range gives back its first argument: (5, 5) yields 5 and (7, 2) yields
    // 7.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(7, 2), 7);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, SameSeedGivesTheSameDraws) {
    // Each element mixes a float and an integer draw, so a difference in either overload shows up
    // in the exact comparison.
    auto draw = [] {
        std::vector<float> v;
        for (int i = 0; i < 10; ++i) v.push_back(Random::Range(-5.0f, 5.0f) + float(Random::Range(0, 100)));
        return v;
    };
    Random::Seed(7);
    const auto a = draw();
    Random::Seed(7);
    EXPECT_EQ(a, draw());
}

namespace {
// Compares component by component without wrapping angles, so 0 and 360 degrees count as
// different.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}
}  // namespace

TEST(Transform, WorldPoseFollowsTheParentChain) {
    TestHost host;
    auto& root = host.scene().CreateObject("root");
    auto& arm = host.scene().CreateObject("arm", &root);
    auto& hand = host.scene().CreateObject("hand", &arm);
    root.transform.SetLocalPosition({10, 0, 0});
    root.transform.SetLocalEulerAngles({0, 0, 90});
    root.transform.SetLocalScale({2, 2, 1});
    arm.transform.SetLocalPosition({1, 0, 0});
    hand.transform.SetLocalPosition({0, 1, 0});
    // Scale applies first, then rotation, then translation: (1, 0, 0) becomes (2, 0, 0), turns to
    // (0, 2, 0) and lands at (10, 2, 0). The hand is at (1, 1, 0) in root space, which becomes (2,
    // 2, 0), then (-2, 2, 0), then (8, 2, 0).
    ExpectNear(arm.transform.position(), {10, 2, 0});
    ExpectNear(hand.transform.position(), {8, 2, 0});
    EXPECT_NEAR(hand.transform.eulerAngles().z, 90.0f, 1e-3);
    ExpectNear(hand.transform.lossyScale(), {2, 2, 1});
    ExpectNear(hand.transform.InverseTransformPoint(hand.transform.TransformPoint({0.5f, 0.25f, 0})), {0.5f, 0.25f, 0});
    EXPECT_EQ(root.transform.Find("arm/hand"), &hand.transform);
    EXPECT_EQ(root.transform.Find("arm/foot"), nullptr);
}

TEST(Transform, MirroringAboutYFlipsSideViewChildren) {
    TestHost host;
    auto& body = host.scene().CreateObject("body");
    auto& weapon = host.scene().CreateObject("weapon", &body);
    weapon.transform.SetLocalPosition({1, 0, 0});
    weapon.transform.SetLocalEulerAngles({0, 0, 30});
    body.transform.SetLocalEulerAngles({0, 180, 0});
    ExpectNear(weapon.transform.position(), {-1, 0, 0});
    // The same rotation could also be written (180, 0, 210), so this pins which set of angles is
    // reported as well as the orientation.
    ExpectNear(weapon.transform.eulerAngles(), {0, 180, 30});
}

TEST(Transform, ReparentingKeepsTheWorldPoseOrTheLocalOneAsAsked) {
    TestHost host;
    auto& a = host.scene().CreateObject("a");
    auto& b = host.scene().CreateObject("b");
    auto& item = host.scene().CreateObject("item");
    a.transform.SetLocalPosition({5, 5, 0});
    a.transform.SetLocalEulerAngles({0, 0, 45});
    item.transform.SetLocalPosition({1, 2, 0});
    item.transform.SetParent(&a.transform, true);
    // Keeping the world pose rewrites the local position to about (-4.95, 0.71, 0), as the parent
    // sits at (5, 5, 0) turned by 45 degrees.
    ExpectNear(item.transform.position(), {1, 2, 0});
    item.transform.SetParent(&b.transform, false);
    // The local position is kept this time. Since b has an identity pose, world and local
    // coincide, and the item leaves (1, 2, 0).
    ExpectNear(item.transform.position(), item.transform.localPosition());
    EXPECT_FALSE(a.transform.SetParent(&a.transform));
    b.transform.SetParent(&item.transform);  // would be a cycle: item is under b
    EXPECT_EQ(b.transform.parent(), nullptr);
}

TEST(Transform, TurnsInThePlaneGiveTheSameQuaternionBitsAsTheFullEulerProduct) {
    // Seeded runs repeat only if a turn about z alone rounds exactly as the three-axis product.
    using engine::Quat;
    // The two zeros compare equal as floats, so a test for zero x and y accepts both, yet their
    // signs can carry into the product.
    const float zero = 0.0f, negativeZero = -0.0f;
    const Vec3 angles[] = {{zero, zero, 0.0f},    {zero, zero, 37.5f},         {zero, zero, -123.25f},
                           {zero, zero, 359.99f}, {zero, zero, negativeZero}, {negativeZero, zero, 90.0f},
                           {zero, negativeZero, -90.0f}, {zero, 180.0f, 45.0f}};
    // Comparing bits tells 0.0 from -0.0, which float equality would not.
    const auto bits = [](const Quat& q) {
        return std::array{std::bit_cast<std::uint32_t>(q.x), std::bit_cast<std::uint32_t>(q.y),
                          std::bit_cast<std::uint32_t>(q.z), std::bit_cast<std::uint32_t>(q.w)};
    };
    for (const Vec3& d : angles) {
        const Quat full = Quat::AngleAxis(d.y, {0, 1, 0}) * Quat::AngleAxis(d.x, {1, 0, 0}) * Quat::AngleAxis(d.z, {0, 0, 1});
        EXPECT_EQ(bits(Quat::FromEuler(d)), bits(full)) << d.x << " " << d.y << " " << d.z;
    }
}

TEST(Transform, MatricesOfTurnsInThePlaneHaveTheSameBitsAsTheGeneralBuild) {
    // The matrix of a z-only turn is built on its own path; each column must still round exactly as
    // the general rotation of that axis does, signed zeros included.
    using engine::Mat4;
    using engine::Quat;
    const float negativeZero = -0.0f;
    // The last three are written out directly to put signed zeros and a negative w into the matrix
    // build; the final one has zero length and is no rotation, but both paths must still agree on
    // it.
    const Quat turns[] = {Quat::FromEuler({0, 0, 0}),       Quat::FromEuler({0, 0, 37.5f}),
                          Quat::FromEuler({0, 0, -123.25f}), Quat::FromEuler({0, 0, 180.0f}),
                          Quat::FromEuler({0, 0, 270.0f}),   Quat::FromEuler({0, 0, negativeZero}),
                          Quat{0, 0, negativeZero, -1},      Quat{0, 0, 1, negativeZero},
                          Quat{0, 0, negativeZero, negativeZero}};
    const Vec3 scales[] = {{1, 1, 1}, {-1.5f, 0.25f, 1}, {0, negativeZero, 2}};
    for (const Quat& q : turns) {
        for (const Vec3& s : scales) {
            const Mat4 m = Mat4::TRS({1.5f, -2, 0.25f}, q, s);
            const Vec3 columns[] = {q.Rotate({1, 0, 0}) * s.x, q.Rotate({0, 1, 0}) * s.y, q.Rotate({0, 0, 1}) * s.z};
            for (int c = 0; c < 3; ++c) {
                const float expected[] = {columns[c].x, columns[c].y, columns[c].z};
                for (int row = 0; row < 3; ++row) {
                    // Storage is column by column with four floats each, so column 1, row 2 is
                    // element 6. The translation column and the fourth row are not compared.
                    EXPECT_EQ(std::bit_cast<std::uint32_t>(m.m[c * 4 + row]), std::bit_cast<std::uint32_t>(expected[row]))
                        << "turn " << q.z << " " << q.w << " scale " << s.x << " column " << c << " row " << row;
                }
            }
        }
    }
}

TEST(Transform, PositionAndAnglesSetTogetherMatchTheTwoSettersBitForBit) {
    // The physics write-back sets both at once and skips rebuilding unchanged angles; a reparent keeps
    // a rotation that its derived angles need not rebuild exactly, so it must not be skipped then.
    using engine::Quat;
    const auto bits = [](const Quat& q) {
        return std::array{std::bit_cast<std::uint32_t>(q.x), std::bit_cast<std::uint32_t>(q.y),
                          std::bit_cast<std::uint32_t>(q.z), std::bit_cast<std::uint32_t>(q.w)};
    };
    TestHost host;
    auto& parent = host.scene().CreateObject("parent");
    parent.transform.SetLocalEulerAngles({0, 0, 33.3f});
    auto& together = host.scene().CreateObject("together");
    auto& apart = host.scene().CreateObject("apart");
    auto& child = host.scene().CreateObject("child", &together);
    for (auto* object : {&together, &apart}) {
        object->transform.SetLocalEulerAngles({0, 0, 71.7f});
        object->transform.SetParent(&parent.transform, true);
    }
    // The first step sets the angles already reported after the reparent, the third repeats the
    // second so that nothing changes, and the last turns out of the plane.
    const Vec3 steps[] = {apart.transform.localEulerAngles(), {0, 0, 12.5f}, {0, 0, 12.5f}, {0, 180, 200.25f}};
    for (const Vec3& euler : steps) {
        const unsigned childVersion = child.transform.version();
        together.transform.SetLocalPositionAndEulerAngles({1, 2, 3}, euler);
        apart.transform.SetLocalPosition({1, 2, 3});
        apart.transform.SetLocalEulerAngles(euler);
        EXPECT_EQ(bits(together.transform.localRotation()), bits(apart.transform.localRotation())) << euler.z;
        EXPECT_EQ(bits(together.transform.rotation()), bits(apart.transform.rotation())) << euler.z;
        ExpectNear(together.transform.position(), apart.transform.position());
        // The child's version must move on at every step, even the third, where its parent is
        // given the pose it already has.
        EXPECT_NE(child.transform.version(), childVersion);
    }
}
