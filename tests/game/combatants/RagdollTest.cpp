/*
 * Real combatants are killed on a CombatStage, and the tests follow their change from animated
 * figures into jointed physics bodies. Before death the parts are kinematic and their hinges are
 * off; a fatal hit makes them dynamic, posts the death event and throws the outfit off. DeathCount
 * listens to that event, HeadOf finds the part that gets the kick, and WidestJointGap measures
 * whether the hinges still hold the body together. The frames run between the checks matter,
 * because an enemy is removed some time after its death while the player stays.
 */
#include <gtest/gtest.h>

#include "CombatStage.h"
#include "battle/combat/AnimationManager.h"
#include "battle/combat/Arrow.h"
#include "battle/combat/BodyComponent.h"
#include "battle/combat/CharacterOutfit.h"
#include "battle/flow/TheEventManager.h"
#include "data/TheWeaponManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"

using engine::Vec2;
using engine::Vec3;
using Hit = CombatStage::Hit;
using POOL = TheEnumManager::POOL;

namespace {

// Counts the deaths posted during its own lifetime. The event keeps a pointer to this object, so
// the destructor has to unsubscribe before the memory goes. The tests declare it after the stage,
// which makes it start counting late and be destroyed before the stage is.
struct DeathCount {
    int count = 0;
    // Not owned, and used only to compare addresses, since a dead enemy's object is removed later.
    CharacterBase* last = nullptr;
    void Died(CharacterBase& c) {
        ++count;
        last = &c;
    }
    DeathCount() { TheEventManager::OnCharacterDie.Subscribe<&DeathCount::Died>(this); }
    ~DeathCount() { TheEventManager::OnCharacterDie.Unsubscribe<&DeathCount::Died>(this); }
};

// Returns the first part marked as the head, or null when there is none. The tests use the result
// unchecked, so it suits only combatants that have a head.
BodyComponent* HeadOf(const CharacterBase& c) {
    for (BodyComponent* part : c.gameObject().GetComponentsInChildren<BodyComponent>()) {
        if (part->IsHead) return part;
    }
    return nullptr;
}

/// The largest distance between a hinge's point on its part and the same point on the torso.
float WidestJointGap(const CharacterBase& c) {
    // Starting from zero means a combatant without joints reports no gap.
    float widest = 0.0f;
    for (engine::HingeJoint2D* joint : c.LIST_HINGE_JOINT) {
        // Each anchor is stored in the local space of its own body, so both are brought into world
        // space before they are compared. On an intact hinge the two points coincide; points at
        // (1, 1) and (1.03, 1.04) would be 0.05 apart, the limit the tests use.
        const Vec3 onPart = joint->transform().TransformPoint(Vec3(joint->anchor(), 0.0f));
        const engine::Transform& torso = joint->connectedBody()->transform();
        const Vec3 onTorso = torso.TransformPoint(Vec3(joint->connectedAnchor(), 0.0f));
        widest = std::max(widest, Vec2::Distance(onPart.xy(), onTorso.xy()));
    }
    return widest;
}

}  // namespace

TEST(Ragdoll, ABareHeadStruckByThePlayersThrowDiesAtOnce) {
    CombatStage stage;
    CharacterBase& enemy = stage.SpawnBase("Prefabs/Characters/EnemyArcher_1", false);
    enemy.HAT = nullptr;
    enemy.SHIELD = nullptr;
    // The high hit points show that the death comes from where the throw lands: a single hit on
    // the bare head has to be enough.
    enemy.SetORIGINAL_HP(500);
    enemy.SetCURRENT_POS({2.0f, -1.0f});
    // The enemy has just been moved, so frames run before the head's world position is read. The
    // throw is aimed at that position.
    stage.Frames(2);
    const Vec2 head = HeadOf(enemy)->transform().TransformPoint({0.04f, 0.30f, 0}).xy();

    // A fast, flat throw from two units to the left of the head.
    const WeaponData* weapon = TheWeaponManager::Instance->GetWeapon(TheEnumManager::WEAPON::weapon_defaul);
    engine::GameObject& thrown = stage.scene().Instantiate(*engine::Resources::Load(weapon->objPrefab),
                                                           Vec3(head - Vec2{2.0f, 0}, 0.0f), {0, 0, -90});
    Arrow& arrow = *thrown.GetComponent<Arrow>();
    // The thrower is set before the launch, so the hit can be credited to the player, whose score
    // is checked below.
    arrow.Init(stage.player());
    arrow.AddForce({30.0f, 0.5f});
    DeathCount deaths;
    // Only the difference is checked, so points already on the score do not matter.
    const int before = stage.Score();
    stage.Frames(20);
    EXPECT_TRUE(enemy.isDie());
    EXPECT_EQ(deaths.count, 1);
    EXPECT_EQ(stage.Score() - before, 1000);
}

TEST(Ragdoll, ADeadCombatantFallsAsOneConnectedDynamicBodyAndDiesOnce) {
    CombatStage stage;
    CharacterBase& enemy = stage.SpawnBase("Prefabs/Characters/EnemyArcher_1", false);
    stage.Frames(2);
    // Six bodies and five hinges fit together: each part except the torso hangs on the torso by
    // one hinge.
    ASSERT_EQ(enemy.LIST_RIGI_BODY.size(), 6u);
    ASSERT_EQ(enemy.LIST_HINGE_JOINT.size(), 5u);
    for (engine::Rigidbody2D* body : enemy.LIST_RIGI_BODY) EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Kinematic);
    for (engine::HingeJoint2D* joint : enemy.LIST_HINGE_JOINT) EXPECT_FALSE(joint->enabled());
    DeathCount deaths;
    stage.Strike(enemy, Hit::Headshot, stage.player());
    ASSERT_EQ(deaths.count, 1);
    EXPECT_EQ(deaths.last, &enemy);
    for (engine::Rigidbody2D* body : enemy.LIST_RIGI_BODY) EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Dynamic);
    for (BodyComponent* part : enemy.gameObject().GetComponentsInChildren<BodyComponent>()) {
        EXPECT_FALSE(part->collider()->isTrigger()) << part->gameObject().name << " lands on the ground";
    }
    EXPECT_FALSE(enemy.m_AnimationManager->m_Animator->enabled());
    EXPECT_FALSE(enemy.m_TranHP->parent()->gameObject().activeSelf());
    const CharacterOutfit& outfit = *enemy.m_CharacterOutfit;
    EXPECT_TRUE(outfit.bDropHat && outfit.bDropShield && outfit.bDropWeapon) << "every slot is thrown off, empty or not";
    // The count is 3 because a drop is let go for each slot, including the empty ones.
    EXPECT_EQ(CombatStage::ActiveIn(POOL::drop_item), 3);
    // The head is kicked up and away from the middle of the battlefield: up and to the right.
    const Vec2 kick = HeadOf(enemy)->rigidbody()->velocity();
    EXPECT_GE(kick.x, 15.0f);
    EXPECT_GE(kick.y, 15.0f);

    // Hits on the dead do nothing more.
    for (Hit hit : {Hit::Body, Hit::Headshot, Hit::Hat, Hit::Shield}) stage.Strike(enemy, hit, stage.player());
    stage.Frames(6);
    EXPECT_EQ(deaths.count, 1);
    for (engine::HingeJoint2D* joint : enemy.LIST_HINGE_JOINT) EXPECT_TRUE(joint->isConnected());

    stage.Frames(40);
    // Measured after 46 frames, while the enemy still exists and its parts have had time to pull
    // on the hinges.
    EXPECT_LT(WidestJointGap(enemy), 0.05f) << "the parts stay joined while they fall";
    EXPECT_EQ(deaths.count, 1);

    // The Ref is taken while the enemy is alive in the scene and turns false once the object is
    // destroyed. After the wait the plain reference `enemy` must not be used any more.
    engine::Ref<engine::GameObject> body = enemy.gameObject();
    stage.Seconds(1.5);
    EXPECT_FALSE(body) << "the dead are removed 2 s after death";
}

TEST(Ragdoll, ThePlayersRagdollFallsOnTheGroundAndThePlayerPostsItsDeathOnce) {
    CombatStage stage;
    Character& player = stage.player();
    CharacterBase& enemy = stage.SpawnBase("Prefabs/Characters/EnemySoldier", false);
    DeathCount deaths;
    stage.Strike(player, Hit::Headshot, enemy);
    const Vec2 kick = HeadOf(player)->rigidbody()->velocity();
    // The player's kick mirrors the enemy's: at least 15 units per second, but towards negative x.
    EXPECT_LE(kick.x, -15.0f) << "the player's head flies off to the left";
    EXPECT_GE(kick.y, 15.0f);
    stage.Strike(player, Hit::Body, enemy);
    EXPECT_EQ(deaths.count, 1);
    EXPECT_EQ(deaths.last, &player);
    // Long enough for the body to come to rest, and longer than the 2 s after which a dead enemy
    // is removed, so the next check tells the two cases apart.
    stage.Seconds(3.0);
    EXPECT_TRUE(engine::Ref<engine::GameObject>(player.gameObject())) << "the player's character stays where it fell";
    for (engine::Rigidbody2D* body : player.LIST_RIGI_BODY) {
        EXPECT_GT(body->transform().position().y, -5.2f) << body->gameObject().name << " rests on the ground";
    }
    EXPECT_LT(player.m_tranBody->position().y, -4.0f) << "the body has collapsed from its standing height of -3.66";
    EXPECT_LT(WidestJointGap(player), 0.05f);
}
