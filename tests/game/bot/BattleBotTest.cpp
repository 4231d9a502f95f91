/*
 * Lets the bot play in a complete game and checks its choices from the outside, through the
 * support stock, the player's health, the popups and the log. Each test builds a GameInstall,
 * picks a level or scene, starts the bot through SetBattles and then lets game time run. The stock
 * is read before that time passes, so a drop of one shows that exactly one support was used.
 */
#include <gtest/gtest.h>

#include <string>

#include "../flow/BattleHost.h"
#include "battle/combat/Character.h"
#include "battle/flow/TheLevel.h"
#include "battle/flow/TheSupportManager.h"
#include "content/BattleBot.h"
#include "data/TheDataManager.h"
#include "engine/core/Time.h"
#include "ui/Note.h"

using SUPPORT = TheEnumManager::SUPPORT;

namespace {

/// Stock of each support in the player record.
std::int32_t Stock(SUPPORT support) {
    // A support without an entry gives -1, so the checks that stock is above zero also fail when
    // the entry is missing. The data manager must exist, so this is called after GameInstall is
    // built.
    const auto* entry = TheDataManager::Instance->THE_DATA_PLAYER.GetSupport(support);
    return entry ? entry->iValue : -1;
}

}  // namespace

TEST(BotSupport, AWoundedPlayerHealsThroughTheSupportButtonAndAHealthyOneSavesItsSupports) {
    for (const bool wounded : {true, false}) {
        SCOPED_TRACE(wounded ? "wounded" : "healthy");
        GameInstall game;
        TheDataManager::Instance->THE_DATA_PLAYER.iCampaint_CurrentLevel = 3;
        game.EnterBattle();
        game.host.scene().GetService<BattleBot>().SetBattles(10);
        Character& player = *Character::Instance;
        // Multiplying before dividing matters, because 3 / 10 on its own is 0 in integer
        // arithmetic.
        if (wounded) player.SetCURRENT_HP(player.ORIGINAL_HP() * 3 / 10);
        const std::int32_t heals = Stock(SUPPORT::more_hp);
        ASSERT_GT(heals, 0);
        // Past the first cool-down of every button, while the level's first enemies walk in.
        game.host.Seconds(TheSupportManager::kFirstCoolDownSeconds + 1.0);
        EXPECT_EQ(Stock(SUPPORT::more_hp), wounded ? heals - 1 : heals);
        if (wounded) {
            EXPECT_GT(player.CURRENT_HP(), player.ORIGINAL_HP() * 3 / 10);
        }
        EXPECT_FALSE(game.host.LogContains("Ohh..")) << "it taps only a ready button";
    }
}

TEST(BotPopups, AtTheMenuItDeclinesTheRatingAndClosesANoticeBeforeItShops) {
    for (const auto popup : {TheUiManager::POP_UP::rate, TheUiManager::POP_UP::note}) {
        SCOPED_TRACE(std::string(TheUiManager::NameOf(popup)));
        GameInstall game;
        game.host.scene().LoadScene("Menu");
        game.host.Seconds(0.2);
        if (popup == TheUiManager::POP_UP::note) Note::SetNote(Note::NOTE::not_enough_coin);
        TheUiManager::Instance->ShowPopup(popup);
        game.host.scene().GetService<BattleBot>().SetBattles(1);
        game.host.Seconds(1.0);
        EXPECT_FALSE(TheUiManager::Instance->isShowing(popup));
        EXPECT_EQ(Note::CurrentNote(), "") << "a closed notice is spent";
    }
}

TEST(BotSupport, OnABossLevelTheSuperThrowGoesAtTheBossOnceItIsOut) {
    GameInstall game;
    TheDataManager::Instance->THE_DATA_PLAYER.iCampaint_CurrentLevel = 10;
    game.EnterBattle();
    game.host.scene().GetService<BattleBot>().SetBattles(10);
    const std::int32_t freezes = Stock(SUPPORT::freeze), supers = Stock(SUPPORT::supper_arrow);
    ASSERT_GT(freezes, 0);
    ASSERT_GT(supers, 0);
    const auto bossOut = [] {
        // The boss may be in the list before it is out, so being listed is not enough: its object
        // must also be active in the scene.
        for (const auto& enemy : TheLevel::Instance->LIST_ENEMY) {
            if (enemy && enemy->IsBoss && enemy->gameObject().activeInHierarchy()) return true;
        }
        return false;
    };
    // The boss is the level's last enemy: until it comes, the crowd before it gets neither.
    while (!bossOut() && Character::Instance && !Character::Instance->isDie() && engine::Time::time() < 120.0) {
        // One frame at a time, so the stock is read in the very frame the boss appears. A dead or
        // vanished player or 120 seconds of game time also ends the loop, and the assertion below
        // then fails instead of the test hanging.
        game.host.Frames(1);
    }
    ASSERT_TRUE(bossOut()) << "the bot lives to see the boss";
    EXPECT_EQ(Stock(SUPPORT::freeze), freezes);
    EXPECT_EQ(Stock(SUPPORT::supper_arrow), supers);
    game.host.Seconds(6.0);
    EXPECT_EQ(Stock(SUPPORT::supper_arrow), supers - 1) << "the super throw goes at the boss as soon as it is out";
}
