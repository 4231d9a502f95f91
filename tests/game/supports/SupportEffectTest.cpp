/*
 * Presses the support buttons on a combat stage and checks what becomes visible: the frost tint on
 * a frozen enemy, the glow on a volley of arrows and the effect object at the player. Each test
 * builds its own ReadyStage, triggers a support through Use, lets stage time run and then reads
 * the scene or the object pools. The helpers reach the managers through their Instance, and the
 * tests call them only once a stage has been built. Where a support lasts as long as its data
 * says, the wait comes from DurationOf instead of a fixed number.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../combatants/CombatStage.h"
#include "battle/combat/Arrow.h"
#include "battle/combat/EnemyArcher.h"
#include "battle/combat/FrostTint.h"
#include "battle/combat/PlayerInput.h"
#include "battle/flow/TheEventManager.h"
#include "battle/flow/TheObjectPoolingManager.h"
#include "battle/flow/TheSupportManager.h"
#include "content/Palette.h"
#include "data/TheWeaponManager.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"

using SUPPORT = TheEnumManager::SUPPORT;
using POOL = TheEnumManager::POOL;

namespace {

/// A stage past the buttons' first cool-down, the player wounded.
struct ReadyStage : CombatStage {
    ReadyStage() {
        player().SetCURRENT_HP(player().ORIGINAL_HP() / 2);
        // Without this wait the row would still be in its first cool-down when a test calls Use.
        Seconds(TheSupportManager::kFirstCoolDownSeconds);
    }
    /// Presses the row's button of this support.
    void Use(SUPPORT support) {
        TheSupportManager& row = *TheSupportManager::Instance;
        // The button is found by its kind, so the tests do not depend on the order of the row. A
        // support that is not in the row presses nothing, which shows only in the checks that
        // follow.
        for (std::size_t k = 0; k < row.Count(); ++k) {
            if (row.LIST_SUPPORT[k].eSupport == support) row.Activate(k);
        }
    }
    /// A release aimed up and to the right, as a three-unit drag gives.
    void Shoot() {
        PlayerInput& input = *player().m_PlayerInput;
        // The drag is written straight into the input, so it has to be in place before the event
        // below announces the release.
        input.vInputUp = {2.0f, 2.0f};
        input.fDistance = 3.0f;
        TheEventManager::PostGameEvent_OnPLayerShot();
        // Gives the shot a moment to put its arrows in flight before a test calls Flying.
        Seconds(0.15);
    }
};

float DurationOf(SUPPORT support) { return TheWeaponManager::Instance->GetSupport(support)->_supportData.fProccessTime; }

/// The player's projectiles in flight.
std::vector<Arrow*> Flying() {
    std::vector<Arrow*> flying;
    // The pool also holds copies that wait for reuse and may hold empty slots, so only the active
    // ones count as in flight.
    for (const auto& copy : TheObjectPoolingManager::Instance->GetObjectPooling(POOL::main_character_weapon)->LIST_POOL) {
        if (copy && copy->activeSelf()) flying.push_back(copy->GetComponent<Arrow>());
    }
    return flying;
}

bool Glows(const Arrow* arrow) { return arrow->objSuperGlow && arrow->objSuperGlow->activeSelf(); }

// Pairs a live sprite with a copy of the colour it had when the list was made, so later colours
// can be compared with the earlier one.
struct Drawing {
    engine::SpriteRenderer* sprite;
    engine::Color colour;
};
std::vector<Drawing> DrawingsOf(engine::GameObject& object) {
    std::vector<Drawing> drawings;
    for (auto* sprite : object.GetComponentsInChildren<engine::SpriteRenderer>(true)) drawings.push_back({sprite, sprite->color});
    return drawings;
}

}  // namespace

TEST(SupportEffects, AFrozenEnemyIsTintedFrostAndThawsToItsOwnColours) {
    ReadyStage stage;
    auto& enemy = stage.Spawn<EnemyArcher>("Prefabs/Characters/EnemyArcher_1");
    engine::GameObject& body = enemy.gameObject().transform.Find("Model")->gameObject();
    // Taken before the freeze, as these copies are the reference for both the tint and the thaw.
    const std::vector<Drawing> before = DrawingsOf(body);
    ASSERT_FALSE(before.empty());
    const engine::Color bar = enemy.m_TranHP->gameObject().GetComponentInChildren<engine::SpriteRenderer>(true)->color;

    stage.Use(SUPPORT::freeze);
    stage.Frames(1);
    ASSERT_TRUE(enemy.IsFreezeActived);
    // The tint multiplies each sprite's own colour by the ice colour, so a red of 0.5 ends at half
    // the red of ice. Alpha has to stay as it was.
    for (const Drawing& d : before) {
        const engine::Color frosted = d.colour * Palette::ice;
        EXPECT_FLOAT_EQ(d.sprite->color.r, frosted.r);
        EXPECT_FLOAT_EQ(d.sprite->color.g, frosted.g);
        EXPECT_FLOAT_EQ(d.sprite->color.a, d.colour.a);
    }
    EXPECT_EQ(enemy.m_TranHP->gameObject().GetComponentInChildren<engine::SpriteRenderer>(true)->color.r, bar.r)
        << "the hit-point bar keeps its colour";
    EXPECT_EQ(CombatStage::ActiveIn(POOL::effect_freeze), 1);

    stage.Seconds(DurationOf(SUPPORT::freeze));
    // One more frame carries the stage past the exact end of the freeze, so rounding in the summed
    // time cannot leave it active.
    stage.Frames(1);
    ASSERT_FALSE(enemy.IsFreezeActived);
    EXPECT_FALSE(enemy.GetComponent<FrostTint>()->isTinted());
    for (const Drawing& d : before) {
        // Compared exactly, unlike the tint above: the thaw must bring back the very same values,
        // not ones reckoned back from the tinted colour.
        EXPECT_EQ(d.sprite->color.r, d.colour.r);
        EXPECT_EQ(d.sprite->color.b, d.colour.b);
    }
    EXPECT_EQ(CombatStage::ActiveIn(POOL::effect_freeze), 0);
    EXPECT_EQ(CombatStage::ActiveIn(POOL::effect_freeze_break), 1);
}

TEST(SupportEffects, EveryCopyOfTheSuperVolleyGlowsAndOrdinaryShotsDoNot) {
    ReadyStage stage;
    stage.Use(SUPPORT::supper_arrow);
    stage.Shoot();
    std::vector<Arrow*> volley = Flying();
    ASSERT_EQ(volley.size(), 5u);
    for (const Arrow* arrow : volley) {
        EXPECT_TRUE(Glows(arrow));
        const auto* picture = arrow->gameObject().transform.Find("Sprite")->gameObject().GetComponent<engine::SpriteRenderer>();
        EXPECT_EQ(arrow->GetSprite(), picture->sprite) << "a copy left stuck shows the weapon, not its glow";
    }

    // Waits out the support so that the next shot is an ordinary one. Arrows still flying are
    // switched off by hand, otherwise Flying would count them along with the new shot.
    stage.Seconds(DurationOf(SUPPORT::supper_arrow));
    for (const Arrow* arrow : Flying()) arrow->gameObject().SetActive(false);
    stage.Shoot();
    const std::vector<Arrow*> single = Flying();
    ASSERT_EQ(single.size(), 1u);
    EXPECT_FALSE(Glows(single[0])) << "a pooled copy that glowed in a volley glows no longer";
}

TEST(SupportEffects, EachPlayerSupportShowsItsEffectAtThePlayerForItsTime) {
    // The heal's burst stays 5 s; the others last as long as their support.
    struct Case {
        SUPPORT support;
        const char* effect;
        bool forItsDuration;
    };
    const Case cases[] = {
        {SUPPORT::supper_arrow, "support_super", true},
        {SUPPORT::shield, "support_shield", true},
        {SUPPORT::more_hp, "support_heal", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        // A new stage for each case keeps cool-downs and effects of one support out of the next.
        ReadyStage stage;
        const float seconds = c.forItsDuration ? DurationOf(c.support) : 5.0f;
        stage.Use(c.support);
        const engine::GameObject* effect = stage.scene().Find(c.effect);
        ASSERT_NE(effect, nullptr);
        const engine::Vec2 centre = stage.player()._tranCenter->position().xy();
        EXPECT_NEAR(effect->transform.position().x, centre.x, 1e-4);
        EXPECT_NEAR(effect->transform.position().y, centre.y, 1e-4);
        // Brackets the end from both sides: for the heal the effect must still be found at 4.9 s
        // and be gone at 5.1 s. It is looked up by name again each time, as the earlier pointer
        // may no longer be valid.
        stage.Seconds(seconds - 0.1);
        EXPECT_NE(stage.scene().Find(c.effect), nullptr);
        stage.Seconds(0.2);
        EXPECT_EQ(stage.scene().Find(c.effect), nullptr);
    }
}
