/*
 * Checks what a hit or an explosion does to hit points, hats, shields, score and labels. Most
 * tests put a combatant into a known state with Equip(), set the thrower's DAMAGE, post a hit
 * through CombatStage and compare the state before and after. The damage is recorded when the
 * projectile gets its owner, so DAMAGE has to be set before that moment. Explosions skip the hit
 * kinds and are posted with a motionless fireball placed at a chosen distance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CombatStage.h"
#include "battle/combat/Arrow.h"
#include "battle/combat/CharacterOutfit.h"
#include "battle/combat/Fireball.h"
#include "battle/combat/ItemText.h"
#include "battle/flow/MainCode_Gameplay.h"
#include "battle/flow/TextScore.h"
#include "battle/flow/TheEventManager.h"
#include "battle/flow/TheObjectPoolingManager.h"
#include "data/TheWeaponManager.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

using HAT = TheEnumManager::HAT;
using SHIELD = TheEnumManager::SHIELD;
using ARMOR = TheEnumManager::ARMOR;
using POOL = TheEnumManager::POOL;
using Hit = CombatStage::Hit;

namespace {

constexpr const char* kArcher = "Prefabs/Characters/EnemyArcher_1";

TheWeaponManager& Catalog() { return *TheWeaponManager::Instance; }

/// Puts a combatant in a known state: these items with these durabilities, these hit points.
void Equip(CharacterBase& c, HAT hat, int hatLeft, SHIELD shield, int shieldLeft, int hp, ARMOR armour = ARMOR::none) {
    c.HAT = Catalog().GetHat(hat);
    c.DEFENSE_HAT = hatLeft;
    c.SHIELD = Catalog().GetShield(shield);
    c.DEFENSE_SHIELD = shieldLeft;
    c.ARMOR = Catalog().GetArmor(armour);
    // Fills the current hit points as well as the maximum: after Equip() with 30, a body hit of 12
    // leaves 18.
    c.SetORIGINAL_HP(hp);
}

/// The texts of the floating damage numbers showing now.
std::vector<std::string> DamageTexts() {
    std::vector<std::string> texts;
    // The pool is used without a null check, so call this only while a CombatStage is alive.
    // Inactive copies are waiting for reuse and may hold an old text, so they are passed over.
    for (const auto& copy : TheObjectPoolingManager::Instance->GetObjectPooling(POOL::effect_text_score)->LIST_POOL) {
        if (copy && copy->activeSelf()) texts.push_back(copy->GetComponent<TextScore>()->m_textmesh->text);
    }
    return texts;
}

// One row of the table below: the target's state before the hit, the hit itself, and the state
// expected after it.
struct DefenceCase {
    const char* name;
    bool targetIsPlayer;
    bool boss;
    HAT hat;
    int hatLeft;
    SHIELD shield;
    int shieldLeft;
    ARMOR armour;
    int hp;
    Hit hit;
    // Becomes the thrower's DAMAGE. It matters only for body hits: items lose durability whatever
    // its value, and a headshot kills even with 0.
    int damage;
    // Expected afterwards.
    int hpAfter;
    int hatAfter;
    int shieldAfter;
    bool hatHeld;
    bool shieldHeld;
    // The score gained by this one hit, not the total; 0 in the rows where the player is the
    // target.
    int points;
};

}  // namespace

// hat_2 holds 2 hits, shield_2 holds 3. The thrower of an enemy's hit is the player (points count);
// the player's hits come from an enemy.
TEST(DefenceRules, EachHitTakesHitPointsOrDurabilityAsTheItemsAllow) {
    // A hit on an item takes 1 from its durability, or 2 if the target is a boss: "boss shield"
    // goes from 3 to 1, while "boss hat of 1 breaks" stops at 0 and not at -1. An item that
    // reaches 0 is no longer held. The player earns 200 for a body hit, 300 instead of 200 if it
    // kills, 50 for an item and 1000 for a headshot; a hit on an item the target lacks changes
    // nothing and earns nothing. Armour takes nothing off: 100 less 12 is 88.
    const DefenceCase cases[] = {
        {"bare body", false, false, HAT::none, 0, SHIELD::none, 0, ARMOR::none, 30, Hit::Body, 12, 18, 0, 0, false, false, 200},
        {"body, no damage", false, false, HAT::none, 0, SHIELD::none, 0, ARMOR::none, 10, Hit::Body, 0, 10, 0, 0, false, false, 200},
        {"body, killing", false, false, HAT::none, 0, SHIELD::none, 0, ARMOR::none, 10, Hit::Body, 12, 0, 0, 0, false, false, 300},
        {"body behind a hat", false, false, HAT::hat_2, 2, SHIELD::none, 0, ARMOR::none, 30, Hit::Body, 12, 18, 2, 0, true, false, 200},
        {"shield", false, false, HAT::none, 0, SHIELD::shield_2, 3, ARMOR::none, 30, Hit::Shield, 12, 30, 0, 2, false, true, 50},
        {"shield breaks", false, false, HAT::none, 0, SHIELD::shield_2, 1, ARMOR::none, 30, Hit::Shield, 12, 30, 0, 0, false, false, 50},
        {"boss shield", false, true, HAT::none, 0, SHIELD::shield_2, 3, ARMOR::none, 30, Hit::Shield, 12, 30, 0, 1, false, true, 50},
        {"hat", false, false, HAT::hat_2, 2, SHIELD::shield_2, 3, ARMOR::none, 30, Hit::Hat, 12, 30, 1, 3, true, true, 50},
        {"boss hat of 1 breaks", false, true, HAT::hat_2, 1, SHIELD::none, 0, ARMOR::none, 30, Hit::Hat, 12, 30, 0, 0, false, false, 50},
        {"hat hit, no hat", false, false, HAT::none, 0, SHIELD::none, 0, ARMOR::none, 30, Hit::Hat, 12, 30, 0, 0, false, false, 0},
        {"shield hit, no shield", false, false, HAT::none, 0, SHIELD::none, 0, ARMOR::none, 30, Hit::Shield, 12, 30, 0, 0, false, false, 0},
        {"bare head", false, false, HAT::none, 0, SHIELD::shield_2, 3, ARMOR::none, 30, Hit::Headshot, 0, 0, 0, 3, false, true, 1000},
        {"player body in armour", true, false, HAT::none, 0, SHIELD::none, 0, ARMOR::armor_2, 100, Hit::Body, 12, 88, 0, 0, false, false, 0},
        {"player shield", true, false, HAT::hat_2, 2, SHIELD::shield_2, 3, ARMOR::armor_2, 100, Hit::Shield, 12, 100, 2, 2, true, true, 0},
        {"player hat", true, false, HAT::hat_2, 2, SHIELD::shield_2, 3, ARMOR::none, 100, Hit::Hat, 12, 100, 1, 3, true, true, 0},
        {"player bare head", true, false, HAT::none, 0, SHIELD::none, 0, ARMOR::armor_2, 100, Hit::Headshot, 12, 0, 0, 0, false, false, 0},
    };
    // One stage serves all the rows, so the score keeps growing and only differences can be
    // compared.
    CombatStage stage;
    CharacterBase& enemyThrower = stage.SpawnBase(kArcher, false);
    for (const DefenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Enemy rows get a fresh enemy, but the player is the same object throughout. Equip()
        // resets its items and hit points and nothing else, which is why the row that kills the
        // player stands last.
        CharacterBase& target = c.targetIsPlayer ? static_cast<CharacterBase&>(stage.player()) : stage.SpawnBase(kArcher, c.boss);
        Equip(target, c.hat, c.hatLeft, c.shield, c.shieldLeft, c.hp, c.armour);
        CharacterBase& thrower = c.targetIsPlayer ? enemyThrower : static_cast<CharacterBase&>(stage.player());
        // Must come before Strike(), which records the damage as it builds the projectile.
        thrower.DAMAGE = c.damage;
        const int scoreBefore = stage.Score();
        stage.Strike(target, c.hit, thrower);
        EXPECT_EQ(target.CURRENT_HP(), c.hpAfter);
        EXPECT_EQ(target.DEFENSE_HAT, c.hatAfter);
        EXPECT_EQ(target.DEFENSE_SHIELD, c.shieldAfter);
        EXPECT_EQ(target.HAT != nullptr, c.hatHeld);
        EXPECT_EQ(target.SHIELD != nullptr, c.shieldHeld);
        EXPECT_EQ(stage.Score() - scoreBefore, c.points);
    }
}

TEST(DefenceRules, ThreeBodyHitsOnAThirtyPointEnemyScoreAndShowTheDamage) {
    CombatStage stage;
    CharacterBase& enemy = stage.SpawnBase(kArcher, false);
    Equip(enemy, HAT::none, 0, SHIELD::none, 0, 30);
    stage.player().DAMAGE = 12;
    const int before = stage.Score();

    stage.Strike(enemy, Hit::Body, stage.player());
    EXPECT_EQ(enemy.CURRENT_HP(), 18);
    EXPECT_EQ(stage.Score() - before, 200);
    // The bar is scaled to the share of hit points left: 18 / 30 = 0.6.
    EXPECT_FLOAT_EQ(enemy.m_TranHP->localScale().x, 0.6f);
    // Comparing the whole list also proves that one hit shows just one number.
    EXPECT_EQ(DamageTexts(), std::vector<std::string>{"-12"});

    stage.Strike(enemy, Hit::Body, stage.player());
    // The hit points go 30, 18, 6, 0: the last hit does 12 to an enemy with 6 left and the result
    // stops at 0.
    stage.Strike(enemy, Hit::Body, stage.player());
    EXPECT_EQ(enemy.CURRENT_HP(), 0);
    EXPECT_TRUE(enemy.isDie());
    // The killing hit earns 300 in place of the usual 200, not on top of it.
    EXPECT_EQ(stage.Score() - before, 200 + 200 + 300);
}

TEST(DefenceRules, AShieldShowsWhatIsLeftUntilItBreaksAndFallsOff) {
    CombatStage stage;
    CharacterBase& enemy = stage.SpawnBase(kArcher, false);
    Equip(enemy, HAT::none, 0, SHIELD::shield_2, 3, 30);
    // Equip() sets fields of the combatant and leaves the outfit alone, so the outfit is
    // initialised again before its sprite and its drop are checked.
    enemy.m_CharacterOutfit->Init();
    ItemText& label = *enemy._thisItemText;

    stage.Strike(enemy, Hit::Shield, stage.player());
    EXPECT_TRUE(label.gameObject().activeSelf());
    // The label reads durability left over full durability: 3 less 1 hit, out of 3.
    EXPECT_EQ(label.strContent, "2/3");
    stage.Strike(enemy, Hit::Shield, stage.player());
    EXPECT_EQ(label.strContent, "1/3");
    // Hidden by hand, so that the label can be active below only if the breaking hit showed it
    // again.
    label.Hide();
    stage.Strike(enemy, Hit::Shield, stage.player());
    EXPECT_EQ(enemy.SHIELD, nullptr);
    EXPECT_FALSE(label.gameObject().activeSelf()) << "a broken shield shows no label";
    EXPECT_TRUE(enemy.m_CharacterOutfit->bDropShield);
    EXPECT_EQ(enemy.m_CharacterOutfit->_shield->sprite, nullptr);
    // The fallen shield is a copy from the drop pool, and a single one.
    EXPECT_EQ(CombatStage::ActiveIn(POOL::drop_item), 1);

    // From then on a hit on the shield's parts reaches the body.
    stage.Strike(enemy, Hit::Body, stage.player());
    // The player's DAMAGE is not set in this test, so only the loss can be checked and not its
    // size.
    EXPECT_LT(enemy.CURRENT_HP(), 30);
}

TEST(DefenceRules, TheLabelHidesOneAndAHalfSecondsAfterAHit) {
    CombatStage stage;
    CharacterBase& enemy = stage.SpawnBase(kArcher, false);
    // A hat instead of a shield: both kinds of item report through the same label.
    Equip(enemy, HAT::hat_4, 3, SHIELD::none, 0, 30);
    stage.Strike(enemy, Hit::Hat, stage.player());
    EXPECT_EQ(enemy._thisItemText->strContent, "2/3");
    stage.Seconds(1.4);
    EXPECT_TRUE(enemy._thisItemText->gameObject().activeSelf());
    // The checks fall 1.4 s and 1.6 s after the hit, on either side of the 1.5 s, which leaves 0.1
    // s each way for frame steps.
    stage.Seconds(0.2);
    EXPECT_FALSE(enemy._thisItemText->gameObject().activeSelf());
}

namespace {

/// Records deaths and the moments the killing hit's drops and score happen.
struct DeathOrder {
    std::vector<std::string> events;
    CombatStage* stage = nullptr;
    // This value and the one below are the opposite of what a passing test expects, so a death
    // that is never reported fails the checks.
    int scoreAtDeath = -1;
    bool shieldDroppedAtDeath = true;
    CharacterBase* watched = nullptr;
    void Died(CharacterBase& c) {
        // Noted before the filter, so the list counts the death of any combatant while the
        // snapshot below belongs to the watched one.
        events.push_back("die");
        if (&c != watched) return;
        scoreAtDeath = stage->Score();
        shieldDroppedAtDeath = c.m_CharacterOutfit->bDropShield;
    }
    // The event keeps this object's address, so it must stay where it was built until the
    // destructor unsubscribes it. A copy would not be subscribed.
    DeathOrder() { TheEventManager::OnCharacterDie.Subscribe<&DeathOrder::Died>(this); }
    ~DeathOrder() { TheEventManager::OnCharacterDie.Unsubscribe<&DeathOrder::Died>(this); }
};

}  // namespace

TEST(DefenceRules, DyingPostsTheDeathBeforeTheDropsAndTheKillingPoints) {
    CombatStage stage;
    CharacterBase& enemy = stage.SpawnBase(kArcher, false);
    Equip(enemy, HAT::none, 0, SHIELD::shield_2, 3, 5);
    enemy.m_CharacterOutfit->Init();
    // Declared after the stage, so it is destroyed first and unsubscribes while the battle still
    // exists.
    DeathOrder order;
    order.stage = &stage;
    order.watched = &enemy;
    const int before = stage.Score();
    // More than the 5 hit points of either enemy, so the body hit further down kills at once.
    stage.player().DAMAGE = 10;
    // A headshot kills whatever the shield.
    stage.Strike(enemy, Hit::Headshot, stage.player());
    // One killing hit must post one death, not a second one from the drops or the score.
    EXPECT_EQ(order.events.size(), 1u);
    EXPECT_EQ(order.scoreAtDeath, before + 1000) << "the headshot's points come before the death";
    EXPECT_TRUE(MainCode_Gameplay::Instance->objHeadshot->activeSelf()) << "the headshot label replays";
    // The two checks together give the order: no drop yet when the death was posted, but a drop by
    // the time Strike() returned.
    EXPECT_FALSE(order.shieldDroppedAtDeath);
    EXPECT_TRUE(enemy.m_CharacterOutfit->bDropShield);

    CharacterBase& second = stage.SpawnBase(kArcher, false);
    Equip(second, HAT::none, 0, SHIELD::none, 0, 5);
    // Moves the watch, so that the second death overwrites the score taken at the first.
    order.watched = &second;
    const int beforeKill = stage.Score();
    stage.Strike(second, Hit::Body, stage.player());
    // The reverse of the headshot: here the listener still sees the old score, and the points are
    // there only after the hit is over.
    EXPECT_EQ(order.scoreAtDeath, beforeKill) << "the kill's 300 points come after the death";
    EXPECT_EQ(stage.Score(), beforeKill + 300);
}

TEST(DefenceRules, AHitCountsTheDamageItsThrowerHadAtLaunchEvenWhenTheThrowerIsGone) {
    CombatStage stage;
    CharacterBase& thrower = stage.SpawnBase(kArcher, false);
    thrower.DAMAGE = 17;
    // Built by hand because Strike() records the owner and posts the hit in one call, which leaves
    // no moment to remove the thrower in between.
    engine::GameObject& record = stage.scene().CreateObject("in flight");
    record.SetActive(false);
    Arrow& arrow = record.AddComponent<Arrow>();
    arrow.RecordOwner(thrower);
    // The reference to the thrower must not be used after this; the frame that follows lets the
    // removal take effect.
    stage.scene().Destroy(thrower.gameObject());
    stage.Frames(1);
    Character& player = stage.player();
    const int hp = player.CURRENT_HP();
    TheEventManager::PostEnemy_OnWeaponHitBody(player, arrow);
    // The 17 can only come from the copy made by RecordOwner(), as the thrower no longer exists.
    EXPECT_EQ(player.CURRENT_HP(), hp - 17);
}

TEST(DefenceRules, TheShieldSupportStopsEveryHitOnThePlayerButAHeadshot) {
    CombatStage stage;
    Character& player = stage.player();
    CharacterBase& enemy = stage.SpawnBase(kArcher, false);
    enemy.DAMAGE = 25;
    Equip(player, HAT::hat_2, 2, SHIELD::shield_2, 3, 100);
    player.IsShieldSuppportActived = true;
    // Without the support these three hits would leave 75 hit points, 1 on the hat and 2 on the
    // shield.
    for (Hit hit : {Hit::Body, Hit::Hat, Hit::Shield}) stage.Strike(player, hit, enemy);
    EXPECT_EQ(player.CURRENT_HP(), 100);
    EXPECT_EQ(player.DEFENSE_HAT, 2);
    EXPECT_EQ(player.DEFENSE_SHIELD, 3);
    // The hat, the shield and the support are all still in place, and the headshot kills
    // regardless.
    stage.Strike(player, Hit::Headshot, enemy);
    EXPECT_TRUE(player.isDie());
}

TEST(DefenceRules, HitPointsWithNoMaximumReadAsNoneLeftNeverNaN) {
    CombatStage stage;
    CharacterBase& enemy = stage.SpawnBase(kArcher, false);
    // A plain division would be 0 / 0 here, which is NaN in floating point and would spread into
    // whatever is scaled by it.
    enemy.SetORIGINAL_HP(0);
    EXPECT_EQ(enemy.FACTOR_HP(), 0.0f);
    // Written straight to the field, so that the negative maximum reaches FACTOR_HP() whatever the
    // setter does with such a value.
    enemy.iOriginal_hp = -5;
    EXPECT_EQ(enemy.FACTOR_HP(), 0.0f);
    enemy.SetCURRENT_HP(-3);
    EXPECT_EQ(enemy.CURRENT_HP(), 0);
}

namespace {

/// A fireball of the kind thrown by `thrower`, waiting at `at`; not flying.
Fireball& FireballAt(CombatStage& stage, TheEnumManager::WEAPON kind, CharacterBase& thrower, engine::Vec2 at) {
    const engine::Template* prefab = engine::Resources::Load(Catalog().GetWeapon(kind)->objPrefab);
    engine::GameObject& object = stage.scene().Instantiate(*prefab, {1000, 1000, 0}, {});
    // Keeps the fireball from flying or bursting by itself while frames run; the tests post its
    // explosion when they want it.
    object.SetActive(false);
    Fireball& fireball = *object.GetComponent<Fireball>();
    // The caster's DAMAGE is taken now, so set it before calling this function.
    fireball.RecordOwner(thrower);
    // The explosion's reach is measured from this position.
    fireball.SetCURRENT_POS(at);
    return fireball;
}

}  // namespace

TEST(Explosions, AFreezingFireballReachesUpToThreeUnitsAndFreezesOnce) {
    CombatStage stage;
    CharacterBase& caster = stage.SpawnBase("Prefabs/Characters/EnemyMagic", false);
    // About 5.8 units from the first blast and 5.9 from the second, so the caster stays out of
    // both.
    caster.SetCURRENT_POS({8.0f, 3.0f});
    caster.DAMAGE = 7;
    CharacterBase& enemy = stage.SpawnBase(kArcher, false);
    enemy.SetCURRENT_POS({0, 0});
    Equip(enemy, HAT::hat_2, 2, SHIELD::shield_2, 3, 50);

    // The enemy stands at the origin, so the distance is exactly 3.0: the limit itself is outside
    // the reach.
    TheEventManager::PostEvent_FireballExplosion(FireballAt(stage, TheEnumManager::WEAPON::fireball_freeze, caster, {3.0f, 0}));
    EXPECT_EQ(enemy.CURRENT_HP(), 50) << "at 3.0 units it reaches nobody";
    EXPECT_FALSE(enemy.IsFreezeActived);

    Fireball& near = FireballAt(stage, TheEnumManager::WEAPON::fireball_freeze, caster, {2.9f, 0});
    TheEventManager::PostEvent_FireballExplosion(near);
    // 50 less the caster's 7. The hat and the shield on the enemy take nothing off.
    EXPECT_EQ(enemy.CURRENT_HP(), 43) << "hats and shields give no protection from explosions";
    EXPECT_TRUE(enemy.IsFreezeActived);
    EXPECT_EQ(CombatStage::ActiveIn(POOL::effect_freeze), 1);
    // Already frozen: nothing, no damage either.
    TheEventManager::PostEvent_FireballExplosion(near);
    EXPECT_EQ(enemy.CURRENT_HP(), 43);

    stage.Seconds(2.9);
    EXPECT_TRUE(enemy.IsFreezeActived);
    // The freeze holds at 2.9 s and is over at 3.1 s, so it lasts about 3 s. When it ends, the ice
    // effect goes back to its pool and the breaking effect takes its place.
    stage.Seconds(0.2);
    EXPECT_FALSE(enemy.IsFreezeActived);
    EXPECT_EQ(CombatStage::ActiveIn(POOL::effect_freeze), 0);
    EXPECT_EQ(CombatStage::ActiveIn(POOL::effect_freeze_break), 1);
}

TEST(Explosions, AnExplosionHurtsItsOwnCasterAndKeepsHittingAfterTheCasterIsGone) {
    CombatStage stage;
    CharacterBase& caster = stage.SpawnBase("Prefabs/Characters/EnemyMagic", false);
    caster.SetCURRENT_POS({4.0f, 1.0f});
    caster.SetORIGINAL_HP(40);
    caster.DAMAGE = 9;
    // Half a unit from its own caster, well within reach: 40 less 9 is 31.
    Fireball& fireball = FireballAt(stage, TheEnumManager::WEAPON::fireball_yellow, caster, {4.5f, 1.0f});
    TheEventManager::PostEvent_FireballExplosion(fireball);
    EXPECT_EQ(caster.CURRENT_HP(), 31);

    // The caster dies and is removed while a fireball of its is still in the air.
    Fireball& late = FireballAt(stage, TheEnumManager::WEAPON::fireball_blue, caster, stage.player().CURRENT_POS());
    stage.scene().Destroy(caster.gameObject());
    stage.Frames(1);
    // The fireball outlives its caster and its owner reads as null, so the explosion has to work
    // without one.
    EXPECT_EQ(late.Owner(), nullptr);
    const int hp = stage.player().CURRENT_HP();
    TheEventManager::PostEvent_FireballExplosion(late);
    EXPECT_EQ(stage.player().CURRENT_HP(), hp - 9) << "the damage recorded at launch";
}
