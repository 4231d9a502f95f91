/*
 * Combatants are spawned on a CombatStage and then dressed, struck or animated, and the assertions
 * read the result from their outfit slots, the drop item pool and the animator. A strike takes a
 * sprite off a slot and hands it to a pooled DropItem, so the outfit tests remember the sprite
 * first and look for it among the active drops afterwards. The animation tests start a named entry
 * through AnimationManager and run the stage on until its clip is over. The pool and the weapon
 * data are reached through static instances, so a stage must exist before either is used.
 */
#include <gtest/gtest.h>

#include "CombatStage.h"
#include "battle/combat/AnimationManager.h"
#include "battle/combat/CharacterOutfit.h"
#include "battle/combat/DropItem.h"
#include "battle/combat/EnemyMagic.h"
#include "battle/combat/EnemySoldier.h"
#include "battle/flow/TheObjectPoolingManager.h"
#include "data/TheWeaponManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

using engine::Vec2;
using Hit = CombatStage::Hit;
using POOL = TheEnumManager::POOL;

namespace {

/// The drop items let go of so far: every copy of the pool that has ever been active.
std::vector<DropItem*> Drops() {
    std::vector<DropItem*> drops;
    for (const auto& copy : TheObjectPoolingManager::Instance->GetObjectPooling(POOL::drop_item)->LIST_POOL) {
        // Only copies active at this moment are kept: one that has gone back to its pool drops out
        // of the count. The tests therefore call this straight after a strike, before the stage
        // runs on.
        if (copy && copy->activeSelf()) drops.push_back(copy->GetComponent<DropItem>());
    }
    return drops;
}

}  // namespace

TEST(Outfit, ThePlayerWearsItsItemsAndAnEnemyItsLoadout) {
    // The record is filled in through the before hook because the assertions read the outfit as
    // soon as the stage exists, with no further Init call to dress the player again.
    CombatStage stage(CombatStage::Options{.before = [](ThePlayerData& record) {
        record.HAT_N_USE = TheEnumManager::HAT::hat_3;
        record.SHIELD_IN_USE = TheEnumManager::SHIELD::shield_2;
        record.CURRENT_ARMOR = TheEnumManager::ARMOR::armor_4;
    }});
    const CharacterOutfit& worn = *stage.player().m_CharacterOutfit;
    for (const engine::SpriteRenderer* slot : {worn._hat, worn._shield, worn._weapon, worn._armor, worn._cloak}) {
        EXPECT_NE(slot->sprite, nullptr) << slot->gameObject().name;
    }
    CharacterBase& soldier = stage.SpawnBase("Prefabs/Characters/EnemySoldier", false);
    const CharacterOutfit& dressed = *soldier.m_CharacterOutfit;
    EXPECT_NE(dressed._weapon->sprite, nullptr);
    // Both sides are compared as booleans, so the check holds whether or not this soldier's
    // loadout has a hat: a slot shows a sprite exactly when there is an item for it. The shield
    // works the same way.
    EXPECT_EQ(dressed._hat->sprite != nullptr, soldier.HAT != nullptr);
    EXPECT_EQ(dressed._shield->sprite != nullptr, soldier.SHIELD != nullptr);
    EXPECT_EQ(dressed._armor->sprite, nullptr) << "enemies wear no armour";
}

TEST(Outfit, AHatThatBreaksAndThenItsWearersDeathGiveOneHatDrop) {
    CombatStage stage;
    CharacterBase& enemy = stage.SpawnBase("Prefabs/Characters/EnemyArcher_1", false);
    enemy.HAT = TheWeaponManager::Instance->GetHat(TheEnumManager::HAT::hat_1);
    // One strike has to be enough to break the hat, since the test expects a drop after the first
    // one.
    enemy.DEFENSE_HAT = 1;
    enemy.SHIELD = nullptr;
    // The loadout was changed after spawning, so the slots are dressed again. Without this the
    // sprite saved below would not belong to hat_1.
    enemy.m_CharacterOutfit->Init();
    const engine::SpritePtr hat = enemy.m_CharacterOutfit->_hat->sprite;
    stage.Strike(enemy, Hit::Hat, stage.player());
    // This must stop the test on failure, because the next line indexes the first drop and an
    // empty list has none.
    ASSERT_EQ(Drops().size(), 1u);
    EXPECT_EQ(Drops()[0]->_thisSpriteRenderder->sprite, hat);
    stage.Strike(enemy, Hit::Headshot, stage.player());
    // One drop from the broken hat plus two at death makes 3. The empty shield slot still lets a
    // drop go, while a hat thrown off a second time would make 4.
    EXPECT_EQ(Drops().size(), 3u) << "the shield (none) and the weapon; the hat went already";
}

TEST(Outfit, ACasterKeepsItsFireballDrawingAndThrowsItOffAtDeath) {
    CombatStage stage;
    auto& caster = stage.Spawn<EnemyMagic>("Prefabs/Characters/EnemyMagic");
    // The sprite is kept in its own pointer because the slot is empty after death, and the drop
    // can then be recognised only by comparing with this copy.
    const engine::SpritePtr held = caster.m_CharacterOutfit->_weapon->sprite;
    ASSERT_NE(held, nullptr);
    stage.Strike(caster, Hit::Headshot, stage.player());
    bool thrownOff = false;
    // The drops are searched as a whole, since other slots are thrown off too and the weapon's
    // place in the pool is not assumed.
    for (DropItem* drop : Drops()) thrownOff |= drop->_thisSpriteRenderder->sprite == held;
    EXPECT_TRUE(thrownOff);
    EXPECT_EQ(caster.m_CharacterOutfit->_weapon->sprite, nullptr);
}

TEST(Outfit, ADropItemIsKickedUpAndGoesBackToItsPoolBelowTheBattlefield) {
    CombatStage stage;
    auto* pool = TheObjectPoolingManager::Instance->GetObjectPooling(POOL::drop_item);
    // The kick is checked against limits instead of one exact value, so it is repeated to sample
    // more than a single result.
    for (int i = 0; i < 20; ++i) {
        engine::GameObject& item = *pool->GetObject();
        item.transform.SetPosition({0, 0, 0});
        item.SetActive(true);
        DropItem& drop = *item.GetComponent<DropItem>();
        drop.AddForce();
        const auto& body = *item.GetComponent<engine::Rigidbody2D>();
        // Velocity times mass gives the impulse back, so the limits do not depend on the item's
        // mass: a mass of 2 moving at 3 units per second was kicked with 6.
        const Vec2 kick = body.velocity() * body.mass();
        EXPECT_GE(kick.y, 0.5f);
        EXPECT_LE(kick.y, 8.0f);
        // The sideways part may not exceed the upward part, which keeps the kick within 45 degrees
        // of straight up. The small margin absorbs float rounding.
        EXPECT_LE(std::abs(kick.x), kick.y + 1e-5f);
        // No frame runs inside this loop, so the item cannot fall out and return by itself; it has
        // to be switched off by hand.
        item.SetActive(false);
    }
    engine::GameObject& item = *pool->GetObject();
    item.transform.SetPosition({0, 0, 0});
    item.SetActive(true);
    // A fixed, slow upward speed replaces the kick, so that the fall takes a predictable time:
    // still under way after 0.2 s, over after 1.7 s in total.
    item.GetComponent<engine::Rigidbody2D>()->SetVelocity({0, 0.5f});
    stage.Seconds(0.2);
    EXPECT_TRUE(item.activeSelf()) << "it falls through the ground";
    stage.Seconds(1.5);
    EXPECT_FALSE(item.activeSelf());
    EXPECT_LT(item.GetComponent<DropItem>()->vCurrentPos.y, DropItem::kMinY);
}

TEST(Animations, EachCombatantListsItsNamedAnimationsOverAStateMachineWithSpeed) {
    CombatStage stage;
    struct Expect {
        CharacterBase* combatant;
        const char* attack;
    };
    CharacterBase& archer = stage.SpawnBase("Prefabs/Characters/EnemyArcher_1", false);
    CharacterBase& caster = stage.SpawnBase("Prefabs/Characters/EnemyMagic", false);
    auto& soldier = stage.Spawn<EnemySoldier>("Prefabs/Characters/EnemySoldier");
    // Standing at its spot, so that only the test sets its walking speed.
    soldier.vCurrentPos = soldier.vTargetPos;
    stage.Frames(1);
    // The player's entry is called "throw" and the others' "attack", yet each has to drive the
    // same animator state, "Attack".
    for (const Expect& e : {Expect{&stage.player(), "throw"}, Expect{&archer, "attack"}, Expect{&caster, "attack"},
                            Expect{&soldier, "attack"}}) {
        AnimationManager& manager = *e.combatant->m_AnimationManager;
        engine::Animator& animator = *manager.m_Animator;
        SCOPED_TRACE(e.attack);
        EXPECT_TRUE(animator.HasParameter("speed"));
        AnimationManager::UnitAni* attack = manager.GetAnimation(e.attack);
        ASSERT_NE(attack, nullptr);
        ASSERT_NE(manager.GetAnimation("hit"), nullptr);
        EXPECT_GT(attack->fLength, 0.0f);
        // Play only starts the change; a frame must pass before the animator reports the new
        // state. The extra 0.05 s below carries the stage just past the clip's end, when the entry
        // stops playing and the state is Idle again.
        attack->Play();
        stage.Frames(1);
        EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Attack"));
        stage.Seconds(attack->fLength + 0.05);
        EXPECT_FALSE(attack->bIsPlaying);
        EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Idle"));
        if (e.combatant == &soldier) continue;
        // A speed of 1 moves the state from Idle to Walk on the next frame. It is set back to 0
        // because this combatant stays on the stage while the next one is tested.
        animator.SetFloat("speed", 1.0f);
        stage.Frames(1);
        EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Walk"));
        animator.SetFloat("speed", 0.0f);
    }
}

TEST(Animations, AMissingNameGivesNoneWithOneLogLineAndABoolEntryResetsAfterItsClip) {
    CombatStage stage;
    AnimationManager& manager = *stage.player().m_AnimationManager;
    // Lines logged while the stage was built must not count towards the single line expected
    // below.
    stage.game.host.ClearLog();
    EXPECT_EQ(manager.GetAnimation("attack"), nullptr) << "the player throws; it has no attack";
    EXPECT_EQ(manager.GetAnimation("Hit"), nullptr) << "names match exactly";
    EXPECT_EQ(manager.GetAnimation("attack"), nullptr);
    // Two lookups of "attack" leave one line between them. The lookup of "Hit" does not add to
    // this count, as the quoted name is part of the text searched for.
    EXPECT_EQ(stage.game.host.LogCount("no animation named 'attack'"), 1);

    // A bool entry over the state machine's own parameter list.
    AnimationManager::UnitAni& entry = manager.LIST_ANIMATION.front();
    // The entry is a reference into the player's own list and is changed in place, so it keeps its
    // clip length and only the way it is triggered differs.
    entry.eAniTyle = AnimationManager::ANI_TYLE::_bool;
    entry.strParameter = "flag";
    entry.Play();
    EXPECT_TRUE(entry.bIsPlaying);
    stage.Seconds(entry.fLength + 0.05);
    EXPECT_FALSE(entry.bIsPlaying);
}
