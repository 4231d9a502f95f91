/*
 * Builds the keyed clips and the state machine that move a combatant's head, arms and legs, and
 * attaches them to a built body. A clip is a list of rotation curves, each aimed at a body part by
 * its path, and a controller wires the clips into states. One set is made per attack motion on
 * first use and then shared, so a combatant adds just its own animator and manager. Trigger names
 * must agree between the controller's parameters and the manager's entries.
 */
#include "content/CharacterAnimations.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/combat/AnimationManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::FloatCurve;
using engine::Keyframe;

namespace {

// Paths start at the model node that carries the Animator and follow the rig's part names, so
// renaming a part there means changing its path here.
constexpr const char* kHead = "torso/head";
constexpr const char* kArmFront = "torso/arm_l";
constexpr const char* kArmThrowing = "torso/arm_r";
constexpr const char* kLegFar = "leg_l";
constexpr const char* kLegNear = "leg_r";

// The standing pose of the rig, degrees; every clip starts and ends on it.
constexpr float kArmFrontRest = 35.0f;
// These angles repeat the rest angles in the rig's part table; change both together, or limbs
// would jump as a clip takes over.
constexpr float kArmThrowingRest = -12.0f;
constexpr float kLegFarRest = 7.0f;
constexpr float kLegNearRest = -7.0f;

FloatCurve Turn(const char* path, std::vector<Keyframe> keys) {
    FloatCurve curve;
    curve.path = path;
    curve.property = AnimatedProperty::EulerZ;
    curve.keys = std::move(keys);
    return curve;
}

std::shared_ptr<const AnimationClip> Clip(const char* name, float length, bool loop, std::vector<FloatCurve> curves) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->loop = loop;
    clip->curves = std::move(curves);
    return clip;
}

std::shared_ptr<const AnimationClip> IdleClip() {
    return Clip("idle", 2.0f, true,
                {Turn(kHead, {{0, 0}, {1.0f, 2.5f}, {2.0f, 0}}),
                 Turn(kArmFront, {{0, kArmFrontRest}, {1.0f, kArmFrontRest + 4}, {2.0f, kArmFrontRest}}),
                 Turn(kArmThrowing, {{0, kArmThrowingRest}, {1.0f, kArmThrowingRest + 3}, {2.0f, kArmThrowingRest}})});
}

// The legs make the same swing half a cycle apart: at 0.3 s the far leg is at -15 degrees and the
// near one at 25, the reverse of the start. First and last keys match, so the loop has no jump.
std::shared_ptr<const AnimationClip> WalkClip() {
    return Clip("walk", 0.6f, true,
                {Turn(kLegFar, {{0, 25}, {0.3f, -15}, {0.6f, 25}}), Turn(kLegNear, {{0, -15}, {0.3f, 25}, {0.6f, -15}}),
                 Turn(kArmFront, {{0, 45}, {0.3f, 22}, {0.6f, 45}}),
                 Turn(kArmThrowing, {{0, -28}, {0.3f, 6}, {0.6f, -28}}), Turn(kHead, {{0, 0}, {0.15f, 2}, {0.3f, 0}, {0.45f, 2}, {0.6f, 0}})});
}

// Both throws swing forward from 150 to -60 degrees in 0.1 s; they differ in the wind-up, 0.08 s
// for the player and 0.22 s for an enemy. A new motion needs its own case, since MakeSet reads the
// name of the clip it gets back.
std::shared_ptr<const AnimationClip> AttackClip(AttackMotion motion) {
    switch (motion) {
    case AttackMotion::PlayerThrow:
        return Clip("throw", 0.3f, false,
                    {Turn(kArmThrowing, {{0, kArmThrowingRest}, {0.08f, 150}, {0.18f, -60}, {0.3f, kArmThrowingRest}}),
                     Turn(kHead, {{0, 0}, {0.08f, 6}, {0.18f, -5}, {0.3f, 0}})});
    case AttackMotion::Throw:
        // The release comes 0.3 s after the animation starts, at the end of the forward swing.
        return Clip("attack", 0.5f, false,
                    {Turn(kArmThrowing, {{0, kArmThrowingRest}, {0.22f, 150}, {0.32f, -60}, {0.5f, kArmThrowingRest}}),
                     Turn(kHead, {{0, 0}, {0.22f, 6}, {0.32f, -5}, {0.5f, 0}})});
    case AttackMotion::Cast:
        return Clip("attack", 0.5f, false,
                    {Turn(kArmThrowing, {{0, kArmThrowingRest}, {0.15f, 125}, {0.3f, 105}, {0.5f, kArmThrowingRest}}),
                     Turn(kArmFront, {{0, kArmFrontRest}, {0.15f, 95}, {0.3f, 80}, {0.5f, kArmFrontRest}}),
                     Turn(kHead, {{0, 0}, {0.15f, 8}, {0.5f, 0}})});
    case AttackMotion::Strike:
        // The blow lands 0.5 s after the animation starts, as the weapon comes down.
        return Clip("attack", 0.6f, false,
                    {Turn(kArmThrowing, {{0, kArmThrowingRest}, {0.3f, 160}, {0.45f, -70}, {0.6f, kArmThrowingRest}}),
                     Turn(kArmFront, {{0, kArmFrontRest}, {0.3f, 20}, {0.45f, 50}, {0.6f, kArmFrontRest}}),
                     Turn(kHead, {{0, 0}, {0.3f, 5}, {0.45f, -8}, {0.6f, 0}})});
    }
    return nullptr;
}

// The recoil peaks at 0.08 s. The leg offsets have opposite signs, so the stance widens: the far
// leg goes from 7 to 13 degrees, the near one from -7 to -13.
std::shared_ptr<const AnimationClip> HitClip() {
    return Clip("hit", 0.3f, false,
                {Turn(kHead, {{0, 0}, {0.08f, 14}, {0.3f, 0}}),
                 Turn(kArmFront, {{0, kArmFrontRest}, {0.08f, kArmFrontRest + 20}, {0.3f, kArmFrontRest}}),
                 Turn(kArmThrowing, {{0, kArmThrowingRest}, {0.08f, kArmThrowingRest + 22}, {0.3f, kArmThrowingRest}}),
                 Turn(kLegFar, {{0, kLegFarRest}, {0.08f, kLegFarRest + 6}, {0.3f, kLegFarRest}}),
                 Turn(kLegNear, {{0, kLegNearRest}, {0.08f, kLegNearRest - 6}, {0.3f, kLegNearRest}})});
}

const char* AttackName(AttackMotion motion) { return motion == AttackMotion::PlayerThrow ? "throw" : "attack"; }

/// A controller and the clips the manager's entries name, made once per motion.
struct CombatantAnimationSet {
    std::shared_ptr<const engine::AnimatorController> controller;
    std::shared_ptr<const AnimationClip> attack;
    std::shared_ptr<const AnimationClip> hit;
};

CombatantAnimationSet MakeSet(AttackMotion motion) {
    using engine::AnimatorConditionMode;
    using engine::AnimatorController;
    using engine::AnimatorParameterType;
    CombatantAnimationSet set;
    set.attack = AttackClip(motion);
    set.hit = HitClip();
    const std::string attack = AttackName(motion);
    engine::AnimatorControllerDef def;
    // Three motions share the clip name "attack", so the motion's number keeps the controllers
    // apart: Throw gives combatant_attack_1, Cast combatant_attack_2.
    def.name = std::string("combatant_") + set.attack->name + "_" + std::to_string(int(motion));
    def.parameters = {{"speed", AnimatorParameterType::Float}, {attack, AnimatorParameterType::Trigger}, {"hit", AnimatorParameterType::Trigger}};
    def.states = {{"Idle", IdleClip()}, {"Walk", WalkClip()}, {"Attack", set.attack}, {"Hit", set.hit}};
    def.defaultState = "Idle";
    const std::string any(AnimatorController::kAnyState);
    // A speed of exactly 0.5 meets neither walking condition, so the current state holds. Attack
    // and Hit return to Idle without a condition once their clip has played through; a combatant
    // still moving goes on to Walk from there.
    def.transitions = {
        {"Idle", "Walk", {{"speed", AnimatorConditionMode::Greater, 0.5f}}},
        {"Walk", "Idle", {{"speed", AnimatorConditionMode::Less, 0.5f}}},
        // Attacks and hits may restart themselves: each throw and each hit shows.
        {any, "Attack", {{attack, AnimatorConditionMode::If}}, false, 1.0f, true},
        {any, "Hit", {{"hit", AnimatorConditionMode::If}}, false, 1.0f, true},
        {"Attack", "Idle", {}, true, 1.0f},
        {"Hit", "Idle", {}, true, 1.0f},
    };
    set.controller = AnimatorController::Create(def);
    return set;
}

// A std::map keeps its elements in place when others are added, so the returned reference stays
// valid after sets for other motions are made.
const CombatantAnimationSet& SetFor(AttackMotion motion) {
    static std::map<AttackMotion, CombatantAnimationSet> sets;
    auto it = sets.find(motion);
    if (it == sets.end()) it = sets.emplace(motion, MakeSet(motion)).first;
    return it->second;
}

AnimationManager::UnitAni Entry(const std::string& name, std::shared_ptr<const AnimationClip> clip) {
    AnimationManager::UnitAni entry;
    entry.eAniTyle = AnimationManager::ANI_TYLE::_trigger;
    entry.strParameter = name;
    entry.aniClip = std::move(clip);
    return entry;
}

}  // namespace

// The Animator is added first because the manager is pointed at it. The manager's entries hold the
// same clip objects that the controller's states play, so the two cannot drift apart.
void AddCombatantAnimations(engine::GameObject& root, engine::GameObject& model, AttackMotion motion) {
    const CombatantAnimationSet& set = SetFor(motion);
    auto& animator = model.AddComponent<engine::Animator>(set.controller);
    auto& manager = root.AddComponent<AnimationManager>();
    manager.m_Animator = &animator;
    manager.LIST_ANIMATION = {Entry(AttackName(motion), set.attack), Entry("hit", set.hit)};
}
