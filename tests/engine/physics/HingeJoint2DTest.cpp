/*
 * Checks hinges between bodies by measuring how far apart their two anchor points drift in world
 * space. The main test builds a six-part ragdoll from a table, carries it along as kinematic
 * parts, then makes the parts dynamic, switches the hinges on and flings the torso. The shorter
 * tests cover a hinge pinned to the world, one switched off and on again, and one on an object
 * without a body. AnchorGap is the shared measure for hinges that join two bodies.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "PhysicsTestKit.h"
#include "TestHost.h"
#include "engine/physics/HingeJoint2D.h"

using namespace physics_test;

namespace {

// One layer for the whole ragdoll, so a single ignored pair keeps its parts from colliding with
// each other.
constexpr int kRagdollLayer = 10;

// One row of the table that BuildRagdoll turns into an object with a body, a collider and, if it
// has a parent, a hinge to that parent.
struct PartDef {
    const char* name;
    const char* parent;   // nullptr: the torso, child of the combatant's root
    Vec3 localPosition;   // relative to the parent part
    Vec2 size;            // box; a head is a circle of radius size.x
    Vec2 anchor;          // hinge point in the part's own space
    JointAngleLimits2D limits;
};

// Torso, head and two chains of two: six parts, five hinges, nested as a combatant's sprites are.
const PartDef kParts[] = {
    {"torso", nullptr, {0, 0, 0}, {0.4f, 0.8f}, {}, {}},
    {"head", "torso", {0, 0.6f, 0}, {0.2f, 0}, {0, -0.2f}, {-30, 30}},
    {"arm", "torso", {0.3f, 0.2f, 0}, {0.15f, 0.4f}, {0, 0.2f}, {-90, 90}},
    {"forearm", "arm", {0, -0.375f, 0}, {0.12f, 0.35f}, {0, 0.175f}, {0, 120}},
    {"thigh", "torso", {0.1f, -0.625f, 0}, {0.18f, 0.45f}, {0, 0.225f}, {-60, 60}},
    {"shin", "thigh", {0, -0.45f, 0}, {0.15f, 0.45f}, {0, 0.225f}, {-90, 0}},
};

// The scene creates the objects, so these pointers are of use only while its TestHost exists.
// Parts are keyed by their table name, which must therefore be unique.
struct Ragdoll {
    GameObject* root;
    std::map<std::string, GameObject*> parts;
};

/// A combatant as the game builds one: kinematic parts, hinges off while it lives.
Ragdoll BuildRagdoll(Scene& scene, Vec3 at) {
    Ragdoll r;
    r.root = &scene.Build([&](Scene& s) -> GameObject& {
        GameObject& root = MakeObject(s, "enemy", at);
        for (const PartDef& def : kParts) {
            // at() throws for a name that isn't built yet, so kParts must list a parent before its
            // children.
            GameObject* parent = def.parent ? r.parts.at(def.parent) : &root;
            GameObject& part = s.CreateObject(def.name, parent);
            part.transform.SetLocalPosition(def.localPosition);
            part.layer = kRagdollLayer;
            auto& body = part.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
            // The names are C strings; without the std::string, == would compare addresses instead
            // of text.
            body.SetMass(std::string(def.name) == "torso" ? 3.0f : 1.0f);
            if (std::string(def.name) == "head") {
                part.AddComponent<CircleCollider2D>(def.size.x);
            } else {
                part.AddComponent<BoxCollider2D>(def.size);
            }
            if (def.parent) {
                auto& hinge = part.AddComponent<HingeJoint2D>();
                // The parent's body already exists here, because the parent's row was handled in
                // an earlier pass of the loop.
                hinge.SetConnectedBody(parent->GetComponent<Rigidbody2D>());
                hinge.SetAnchor(def.anchor);
                hinge.SetUseLimits(true);
                hinge.SetLimits(def.limits);
                // Off until Die, since the living ragdoll is moved through its transforms.
                hinge.SetEnabled(false);
            }
            r.parts[def.name] = &part;
        }
        return root;
    });
    return r;
}

// Turns the parts over to the simulation. The map runs in name order, so the arm's hinge goes on
// while the torso is still kinematic, and the result must not depend on that. The torso has no
// hinge, hence the null check.
void Die(Ragdoll& r) {
    for (auto& [name, part] : r.parts) {
        part->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Dynamic);
        if (auto* hinge = part->GetComponent<HingeJoint2D>()) hinge->SetEnabled(true);
    }
}

// Distance in world space between the hinge's anchor on its own body and the matching anchor on
// the connected body; 0 means the joint holds perfectly. The hinge must have a connected body, as
// the pointer is used unchecked.
float AnchorGap(const HingeJoint2D& hinge) {
    const Vec2 a = hinge.transform().TransformPoint({hinge.anchor().x, hinge.anchor().y, 0}).xy();
    const Vec2 b = hinge.connectedBody()->transform().TransformPoint({hinge.connectedAnchor().x, hinge.connectedAnchor().y, 0}).xy();
    return Vec2::Distance(a, b);
}

TEST(HingeJoint2D, ARagdollOfSixPartsStaysInOnePieceWhenItsTorsoIsFlung) {
    TestHost host;
    Scene& scene = host.scene();
    // Neighbouring parts touch where they are hinged: the head's lowest point and the torso's top
    // edge both lie at 0.4. Contacts between them would work against the joints.
    scene.GetService<PhysicsWorld>().IgnoreLayerCollision(kRagdollLayer, kRagdollLayer);
    MakeStaticBox(scene, "ground", {0, -4, 0}, {40, 1});
    Ragdoll ragdoll = BuildRagdoll(scene, {0, 0, 0});

    // Alive: the parts ride along with their root.
    for (int i = 0; i < 20; ++i) {
        ragdoll.root->transform.Translate({0.05f, 0, 0});
        host.Frames(1);
    }
    // Twenty moves of 0.05 give 1.0, and the thigh's offset adds 0.1; the shin adds nothing in x.
    // The body, not just the transform, must have followed the root.
    EXPECT_NEAR(ragdoll.parts["shin"]->GetComponent<Rigidbody2D>()->position().x, 1.1f, 1e-4);
    for (auto& [name, part] : ragdoll.parts) {
        if (auto* hinge = part->GetComponent<HingeJoint2D>()) {
            EXPECT_FALSE(hinge->isConnected()) << name;
        }
    }

    Die(ragdoll);
    // On the torso's 3 kg this is a velocity change of (10, 8). Die has to come first, because
    // Box2D applies impulses to dynamic bodies only.
    ragdoll.parts["torso"]->GetComponent<Rigidbody2D>()->AddForce({30, 24}, ForceMode2D::Impulse);
    // Box2D's joints give a little on a hard landing (its time-of-impact pass ignores joints), so
    // the test asks for no separation while it flies and lands, and for tight hinges once at rest.
    float worstGap = 0.0f;
    // 240 frames are four seconds at 60 per second, enough for the flight, the landing and coming
    // to rest. The worst gap is kept over the whole run.
    for (int frame = 0; frame < 240; ++frame) {
        host.Frames(1);
        for (const PartDef& def : kParts) {
            const auto* hinge = ragdoll.parts[def.name]->GetComponent<HingeJoint2D>();
            if (!hinge) continue;
            ASSERT_TRUE(hinge->isConnected()) << def.name;
            worstGap = std::max(worstGap, AnchorGap(*hinge));
        }
    }
    EXPECT_LT(worstGap, 0.15f) << "metres between the two halves of a hinge";
    for (const PartDef& def : kParts) {
        const auto* hinge = ragdoll.parts[def.name]->GetComponent<HingeJoint2D>();
        if (!hinge) continue;
        EXPECT_LT(AnchorGap(*hinge), 0.01f) << def.name;
        // Limits are in degrees, and the solver may overshoot them slightly, so 3 degrees are
        // allowed at either end.
        EXPECT_GE(hinge->jointAngle(), def.limits.min - 3.0f) << def.name;
        EXPECT_LE(hinge->jointAngle(), def.limits.max + 3.0f) << def.name;
    }
    const Vec3 torso = ragdoll.parts["torso"]->transform.position();
    EXPECT_GT(torso.x, 2.0f) << "it was flung";
    // The ground's top is at -3.5, so a torso centre below -3.6 would mean that it sank in or fell
    // past.
    EXPECT_GT(torso.y, -3.6f) << "and lies on the ground";
}

TEST(HingeJoint2D, WithoutAConnectedBodyItPinsTheBodyToAPointOfTheWorld) {
    TestHost host;
    GameObject& bob = MakeBall(host.scene(), "bob", {2, 0, 0}, RigidbodyType2D::Dynamic, 0.1f);
    auto& hinge = bob.AddComponent<HingeJoint2D>();
    // Bob sits at x = 2, so an anchor at -2 in its own space lands on the origin and makes a
    // pendulum of length 2.
    hinge.SetAnchor({-2, 0});  // the world origin
    float lowest = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        host.Frames(1);
        EXPECT_NEAR(bob.transform.position().xy().Length(), 2.0f, 0.02f);
        lowest = std::min(lowest, bob.transform.position().y);
    }
    EXPECT_LT(lowest, -1.95f) << "it swings through the bottom";
    // With no connected body, the connected anchor is given in world space, here the origin.
    EXPECT_NEAR(hinge.connectedAnchor().x, 0.0f, 1e-5);
}

TEST(HingeJoint2D, ADisabledHingeHoldsNothingAndReconnectsWhereThePartsAreNow) {
    TestHost host;
    Scene& scene = host.scene();
    GameObject& post = MakeBall(scene, "post", {0, 0, 0}, RigidbodyType2D::Kinematic, 0.1f);
    GameObject& flag = MakeBall(scene, "flag", {0.5f, 0, 0}, RigidbodyType2D::Dynamic, 0.1f);
    auto& hinge = flag.AddComponent<HingeJoint2D>();
    hinge.SetConnectedBody(post.GetComponent<Rigidbody2D>());
    // Half a metre to the left of the flag is the post's centre, so the flag swings around the
    // post at distance 0.5.
    hinge.SetAnchor({-0.5f, 0});
    host.Frames(30);
    EXPECT_NEAR(Vec2::Distance(flag.transform.position().xy(), {0, 0}), 0.5f, 0.02f);

    hinge.SetEnabled(false);
    EXPECT_FALSE(hinge.isConnected());
    host.Frames(30);
    EXPECT_GT(Vec2::Distance(flag.transform.position().xy(), {0, 0}), 1.0f) << "free, it falls away";

    // Taken before the hinge goes back on, while the flag is away from the post. The new connected
    // anchor must match this point, not the old one at the post's centre.
    const Vec2 hingePoint = flag.transform.TransformPoint({-0.5f, 0, 0}).xy();
    hinge.SetEnabled(true);
    host.Frames(30);
    EXPECT_TRUE(hinge.isConnected());
    EXPECT_LT(AnchorGap(hinge), 0.02f);
    // The post is kinematic and never moved, so its anchor still maps to the same world point
    // after 30 frames of swinging.
    EXPECT_NEAR(Vec2::Distance(post.transform.TransformPoint({hinge.connectedAnchor().x, hinge.connectedAnchor().y, 0}).xy(), hingePoint),
                0.0f, 1e-4) << "it holds on where the parts were, without pulling them together";
}

TEST(HingeJoint2D, AHingeWithoutARigidbodyIsReported) {
    TestHost host;
    GameObject& lonely = MakeObject(host.scene(), "lonely", {});
    lonely.AddComponent<HingeJoint2D>();
    host.Frames(2);
    EXPECT_TRUE(host.LogContains("HingeJoint2D on 'lonely' needs a Rigidbody2D on the same object"));
}

}  // namespace
