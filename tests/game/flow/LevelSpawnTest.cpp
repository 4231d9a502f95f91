/*
 * Plays levels on simulated time and checks when enemies arrive, how many there are, and how a
 * battle ends. TheLevel lists its enemies from the start and activates them one after another, so
 * arrival is read from the active flag. Endings are posted through static events, and the UI
 * answers them later with a popup, so those tests post an event, let seconds pass and then look.
 * Mode and level must be stored before the battle is entered.
 */
#include <gtest/gtest.h>

#include "BattleHost.h"
#include "battle/combat/Character.h"
#include "battle/combat/CharacterBase.h"
#include "battle/flow/MainCode_Gameplay.h"
#include "battle/flow/TheEventManager.h"
#include "battle/flow/TheLevel.h"
#include "data/TheDataManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "ui/TheUiManager.h"

using MODE = TheEnumManager::GAME_MODE;
using POP_UP = TheUiManager::POP_UP;

namespace {

ThePlayerData& Player() { return TheDataManager::Instance->THE_DATA_PLAYER; }

// Writes mode and level into the player data first, because loading the battle reads them; set
// afterwards, they would not change the level in play.
void EnterLevel(GameInstall& game, MODE mode, int level) {
    Player().eGAME_MODE = mode;
    Player().SetCURRENT_LEVEL(level);
    game.EnterBattle();
    // The first level opens the tutorial; these tests play without it.
    if (TheUiManager::Instance->isShowing(POP_UP::tutorial)) TheUiManager::Instance->HidePopup(POP_UP::tutorial);
}

// An enemy counts when it still exists and is active. Those waiting for their turn are inactive,
// and a removed one leaves an empty reference, so the count can fall again after a kill.
int Arrived(const TheLevel& level) {
    int arrived = 0;
    for (const auto& enemy : level.LIST_ENEMY) arrived += enemy && enemy->gameObject().activeSelf();
    return arrived;
}

}  // namespace

TEST(LevelSpawn, CampaignEnemiesArriveTwoSecondsInThenFourApartWithTheBarFollowing) {
    GameInstall game;
    EnterLevel(game, MODE::campain, 3);
    TheLevel& level = *TheLevel::Instance;
    ASSERT_EQ(level.LIST_ENEMY.size(), 3u);
    EXPECT_TRUE(MainCode_Gameplay::Instance->GAME_MANAGER.IsCurrent(GameManager::GAME_STATUS::playing));
    // The checks bracket each arrival: none at 1.9 s, one at 2.1 s, still one at 5.9 s, two at 6.2
    // s. That places the arrivals at about 2 s and 6 s.
    game.host.Seconds(1.9);
    EXPECT_EQ(Arrived(level), 0);
    game.host.Seconds(0.2);
    EXPECT_EQ(Arrived(level), 1);
    // One of three enemies has arrived, so the bar stands at a third; it follows arrivals, not
    // kills.
    EXPECT_NEAR(MainCode_Gameplay::Instance->m_EnemyBar.imaHpBar->fillAmount(), 1.0f / 3.0f, 1e-5);
    game.host.Seconds(3.8);
    EXPECT_EQ(Arrived(level), 1);
    game.host.Seconds(0.3);
    EXPECT_EQ(Arrived(level), 2);
}

TEST(LevelSpawn, BossLevelsMakeTheLastArrivalTheBoss) {
    GameInstall game;
    EnterLevel(game, MODE::campain, 5);
    TheLevel& level = *TheLevel::Instance;
    const size_t count = level.LIST_ENEMY.size();
    ASSERT_GE(count, 2u);
    // Runs a second at a time until all have arrived, with 60 s as the limit. An enemy removed
    // meanwhile lowers the count, in which case the loop simply runs to the limit.
    for (int second = 0; second < 60 && Arrived(level) < int(count); ++second) {
        // Should the idle player fall, the game-over popup would stop the clock: keep it running.
        TheUiManager::Instance->HideAll();
        engine::Time::timeScale = 1.0f;
        game.host.Seconds(1.0);
    }
    // Written as i + 1 < count so that the last entry, the boss, is left out without subtracting
    // from an unsigned count.
    for (size_t i = 0; i + 1 < count; ++i) {
        // An enemy that has fallen and been removed has no boss flag left to check.
        if (const CharacterBase* enemy = level.LIST_ENEMY[i].get()) {
            EXPECT_FALSE(enemy->IsBoss) << i;
        }
    }
    ASSERT_TRUE(level.LIST_ENEMY.back());
    EXPECT_TRUE(level.LIST_ENEMY.back()->IsBoss);
}

TEST(LevelSpawn, RandomLevelsFollowTheCountFormula) {
    GameInstall game;
    EnterLevel(game, MODE::nightmare, 1);
    // Level 1 gives the low end with 2 enemies; the crowd test below covers level 20 with 15.
    EXPECT_EQ(TheLevel::Instance->LIST_ENEMY.size(), 2u);
}

TEST(LevelSpawn, NeverMoreThanEightEnemiesInPlay) {
    GameInstall crowded;
    EnterLevel(crowded, MODE::nightmare, 20);
    TheLevel& level = *TheLevel::Instance;
    EXPECT_EQ(level.LIST_ENEMY.size(), 15u);
    int most = 0;
    // 60 * 60 frames are one minute at 60 frames a second.
    for (int frame = 0; frame < 60 * 60; ++frame) {
        // An idle player falls long before the field fills; the spawner goes on regardless, as long
        // as the game-over popup does not stop the clock.
        TheUiManager::Instance->HideAll();
        engine::Time::timeScale = 1.0f;
        crowded.host.Frames(1);
        most = std::max(most, level.CountEnemyOnGameplay());
        // The limit is checked after every frame, since a brief excess between two samples would
        // otherwise go unnoticed. The check after the loop demands that the limit is also reached,
        // so a spawner that stops early fails as well.
        ASSERT_LE(level.CountEnemyOnGameplay(), TheLevel::kMostEnemiesInPlay) << "frame " << frame;
    }
    EXPECT_EQ(most, TheLevel::kMostEnemiesInPlay);
}

TEST(LevelSpawn, ThePlayersDeathIsAGameOverAndTheLastKillAWinPostedOnce) {
    struct Results {
        int wins = 0, losses = 0;
        void Win() { ++wins; }
        void Loss() { ++losses; }
    } results;
    // The events are static and keep the address of a local object, so the subscriptions are
    // removed before it goes out of scope. The inner block ends the game first, so anything posted
    // during its teardown would still find a living listener.
    TheEventManager::OnGameWin.Subscribe<&Results::Win>(&results);
    TheEventManager::OnGameOver.Subscribe<&Results::Loss>(&results);
    {
        GameInstall game;
        EnterLevel(game, MODE::campain, 2);
        TheLevel& level = *TheLevel::Instance;
        game.host.Seconds(2.1);
        // Setting the count to 1 makes the first enemy the last one, with no need to play through
        // the level. The same death is then reported twice, and the second report must not post
        // another win.
        level.iCountTotalEnemyOnGameplay = 1;
        ASSERT_TRUE(level.LIST_ENEMY[0]);
        level.HandeOnCharacterDie(*level.LIST_ENEMY[0]);
        level.HandeOnCharacterDie(*level.LIST_ENEMY[0]);
        EXPECT_EQ(results.wins, 1);
        ASSERT_NE(Character::Instance, nullptr);
        level.HandeOnCharacterDie(*Character::Instance);
        EXPECT_EQ(results.losses, 1);
    }
    TheEventManager::OnGameWin.Unsubscribe<&Results::Win>(&results);
    TheEventManager::OnGameOver.Unsubscribe<&Results::Loss>(&results);
}

TEST(LevelSpawn, GameOverThenReplayStartsTheSameLevelWithAFreshScore) {
    GameInstall game;
    EnterLevel(game, MODE::campain, 4);
    TheLevel::Instance->iPlayerScore = 900;
    TheEventManager::PostGameEvent_OnGameOver();
    game.host.Seconds(2.1);
    ASSERT_TRUE(TheUiManager::Instance->isShowing(POP_UP::gameover));
    // The replay goes through the same scene change as the popup's button would cause.
    // TheLevel::Instance is read anew afterwards, because the old level goes with its scene.
    TheUiManager::Instance->LoadScene(TheUiManager::SCENE::Gameplay);
    game.host.Seconds(1.0);
    EXPECT_EQ(Player().CURRENT_LEVEL(), 4);
    ASSERT_NE(TheLevel::Instance, nullptr);
    EXPECT_EQ(TheLevel::Instance->iPlayerScore, 0);
    EXPECT_FALSE(TheUiManager::Instance->isShowing());
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

TEST(BattleEnd, APlayerKilledBeforeTheLastEnemyFallsGetsOneGameOverAndNoVictory) {
    GameInstall game;
    EnterLevel(game, MODE::campain, 2);
    ASSERT_NE(Character::Instance, nullptr);
    // The health is set to 0 before either event is posted. Both come in the same frame, so the
    // win has to be refused on the player's state and not on a popup that is already open.
    Character::Instance->SetCURRENT_HP(0);
    TheEventManager::PostGameEvent_OnGameOver();
    TheEventManager::PostGameEvent_OnGameWin();
    game.host.Seconds(3.0);
    // The log text is matched letter by letter, so changing the message in the game changes this
    // count.
    EXPECT_EQ(game.host.LogCount("poup 1"), 1);
    EXPECT_TRUE(TheUiManager::Instance->isShowing(POP_UP::gameover));
    EXPECT_FALSE(TheUiManager::Instance->isShowing(POP_UP::victory));
}

TEST(BattleEnd, TheLastKillWithAPlayerAliveShowsTheVictoryASecondLater) {
    GameInstall game;
    EnterLevel(game, MODE::campain, 2);
    TheEventManager::PostGameEvent_OnGameWin();
    // After 1.0 s the win is logged but the popup is still closed; after 1.3 s it is open. Opening
    // it also books the level, so the saved level goes from 2 to 3.
    game.host.Seconds(1.0);
    EXPECT_TRUE(game.host.LogContains("Set win"));
    EXPECT_FALSE(TheUiManager::Instance->isShowing(POP_UP::victory));
    game.host.Seconds(0.3);
    EXPECT_TRUE(game.host.LogContains("GAME WIN"));
    EXPECT_TRUE(TheUiManager::Instance->isShowing(POP_UP::victory));
    EXPECT_EQ(Player().CURRENT_LEVEL(), 3);
}
