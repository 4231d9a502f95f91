#include "content/CharacterRig.h"

#include "battle/combat/BodyComponent.h"
#include "battle/combat/CharacterBase.h"
#include "battle/combat/GameLayers.h"
#include "battle/combat/TheCollider.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

using engine::GameObject;
using engine::Scene;
using engine::Vec2;
using engine::Vec3;

namespace {

/// Depth between two draw steps, world units; small enough that nothing else slips in between.
constexpr float kDepthStep = 0.001f;
/// Draw steps of the rig, back to front.
enum DrawStep { kCloak, kLegFar, kArmFar, kLegNear, kTorso, kArmour, kHead, kHat, kShield, kWeapon, kArmNear };

/// Masses of the ragdoll's parts, kilograms: the torso carries most of the weight.
constexpr float kTorsoMass = 2.0f;
constexpr float kHeadMass = 1.0f;
constexpr float kArmMass = 0.5f;
constexpr float kLegMass = 0.7f;
/// Ragdolls fall a little faster than the world's gravity, so a death reads as a drop.
constexpr float kRagdollGravityScale = 2.0f;

struct PartDef {
    const char* name;
    Vec2 size;
    Vec2 pivot;
    /// The joint, from the parent part's joint (the root's for torso and legs).
    Vec2 joint;
    DrawStep step;
    float restAngle;
    float mass;
    /// Hinge limits relative to the torso, degrees; equal limits leave the hinge free.
    float minAngle, maxAngle;
};

constexpr PartDef kTorsoDef{"torso", {0.72f, 1.30f}, {0.500f, 0.346f}, {0, 0}, kTorso, 0, kTorsoMass, 0, 0};
constexpr PartDef kHeadDef{"head", {0.74f, 0.90f}, {0.459f, 0.222f}, {0, 0.80f}, kHead, 0, kHeadMass, -40, 40};
constexpr PartDef kArmFarDef{"arm_l", {0.26f, 0.94f}, {0.500f, 0.872f}, {0, 0.66f}, kArmFar, 35, kArmMass, 0, 0};
constexpr PartDef kArmNearDef{"arm_r", {0.26f, 0.94f}, {0.500f, 0.872f}, {0, 0.66f}, kArmNear, -12, kArmMass, 0, 0};
constexpr PartDef kLegFarDef{"leg_l", {0.38f, 1.08f}, {0.368f, 0.944f}, {0, 0}, kLegFar, 7, kLegMass, -80, 80};
constexpr PartDef kLegNearDef{"leg_r", {0.38f, 1.08f}, {0.368f, 0.944f}, {0, 0}, kLegNear, -7, kLegMass, -80, 80};

/// The hand, from the shoulder along the hanging arm.
constexpr Vec2 kHand{0, -0.66f};

float WorldDepth(int step) { return float(kArmNear - step) * kDepthStep; }

}  // namespace

float RigDepth(int drawStep, bool mirrored) { return WorldDepth(drawStep) * (mirrored ? -1.0f : 1.0f); }

GameObject& RigNode(Scene& scene, GameObject& parent, std::string name, Vec2 local) {
    GameObject& node = scene.CreateObject(std::move(name), &parent);
    node.transform.SetLocalPosition(Vec3(local, 0.0f));
    return node;
}

namespace {

struct RigBuilder {
    Scene& scene;
    CharacterBase& owner;
    const RigDef& def;
    Rig rig;

    /// Local z under a parent drawn at parentStep (none: the root) for a drawing at step.
    float Depth(int step, const PartDef* parent) const {
        return RigDepth(step, def.facesLeft) - (parent ? RigDepth(parent->step, def.facesLeft) : 0.0f);
    }

    /// An empty slot drawing on its own node under a part.
    engine::SpriteRenderer& Slot(GameObject& part, const PartDef& partDef, const char* name, Vec2 at, int step) {
        GameObject& node = RigNode(scene, part, name, at);
        node.transform.SetLocalPosition({at.x, at.y, Depth(step, &partDef)});
        return node.AddComponent<engine::SpriteRenderer>();
    }

    GameObject& Part(GameObject& parent, const PartDef* parentDef, const PartDef& part) {
        GameObject& object = scene.CreateObject(part.name, &parent);
        object.layer = GameLayers::kBody;
        object.transform.SetLocalPosition({part.joint.x, part.joint.y, Depth(part.step, parentDef)});
        object.transform.SetLocalEulerAngles({0, 0, part.restAngle});
        const std::string art = "sprites/characters/" + def.artFolder + "/" + part.name + ".svg";
        object.AddComponent<engine::SpriteRenderer>(engine::SpriteLibrary::Get(art, part.pivot));
        auto& body = object.AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Kinematic);
        body.SetMass(part.mass);
        body.SetGravityScale(kRagdollGravityScale);
        rig.bodies.push_back(&body);
        object.AddComponent<TheCollider>(TheEnumManager::COLLIDER::is_body);
        object.AddComponent<BodyComponent>().m_CharacterOwer = owner;
        return object;
    }

    void Hinge(GameObject& part, const PartDef& def) {
        auto& hinge = part.AddComponent<engine::HingeJoint2D>();
        hinge.SetConnectedBody(rig.bodies.front());
        if (def.minAngle != def.maxAngle) {
            hinge.SetUseLimits(true);
            hinge.SetLimits({def.minAngle, def.maxAngle});
        }
        // The ragdoll is off until death: the joints wait disabled.
        hinge.SetEnabled(false);
        rig.joints.push_back(&hinge);
    }

    template <class Shape, class... Args>
    void Collider(GameObject& part, Args... args) {
        part.AddComponent<Shape>(args...).SetTrigger(true);
    }

    void Build(GameObject& root) {
        GameObject& torso = Part(root, nullptr, kTorsoDef);
        Collider<engine::BoxCollider2D>(torso, Vec2{0.50f, 0.95f}, Vec2{0, 0.35f});
        rig.torso = &torso;

        GameObject& head = Part(torso, &kTorsoDef, kHeadDef);
        Collider<engine::CircleCollider2D>(head, 0.30f, Vec2{0.04f, 0.30f});
        Hinge(head, kHeadDef);
        head.GetComponent<BodyComponent>()->IsHead = true;

        GameObject& armFar = Part(torso, &kTorsoDef, kArmFarDef);
        Collider<engine::BoxCollider2D>(armFar, Vec2{0.16f, 0.78f}, Vec2{0, -0.33f});
        Hinge(armFar, kArmFarDef);

        GameObject& armNear = Part(torso, &kTorsoDef, kArmNearDef);
        Collider<engine::BoxCollider2D>(armNear, Vec2{0.16f, 0.78f}, Vec2{0, -0.33f});
        Hinge(armNear, kArmNearDef);
        rig.armThrowing = &armNear;

        for (const PartDef* leg : {&kLegFarDef, &kLegNearDef}) {
            GameObject& object = Part(root, nullptr, *leg);
            Collider<engine::BoxCollider2D>(object, Vec2{0.20f, 0.98f}, Vec2{0.02f, -0.50f});
            Hinge(object, *leg);
        }

        rig.hat = &Slot(head, kHeadDef, "hat", {0.04f, 0.44f}, kHat);
        rig.shield = &Slot(armFar, kArmFarDef, "shield", kHand, kShield);
        rig.weapon = &Slot(armNear, kArmNearDef, "weapon", kHand, kWeapon);
        rig.weapon->transform().SetLocalEulerAngles({0, 0, def.weaponAngle});
        rig.armour = &Slot(torso, kTorsoDef, "armour", {0, 0}, kArmour);
        rig.cloak = &Slot(torso, kTorsoDef, "cloak", {0, 0}, kCloak);
    }
};

}  // namespace

Rig BuildRig(Scene& scene, GameObject& root, CharacterBase& owner, const RigDef& def) {
    RigBuilder builder{scene, owner, def, {}};
    builder.Build(root);
    return builder.rig;
}
