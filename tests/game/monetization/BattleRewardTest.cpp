/*
 * Checks the two rewards a video can bring in a battle: doubled coins on the victory popup and a
 * revived player after game over. Both follow the same path: a popup button starts the card,
 * WatchCardToTheEnd sees it through, a notice opens with the reward's id, and PressNoteOk confirms
 * it. The tests read coins, character and level after that confirmation. The remaining cases cover
 * when the offer is hidden and when a confirmed revive has nothing to do.
 */
#include <gtest/gtest.h>

#include "MonetizedGame.h"
#include "battle/combat/Character.h"
#include "battle/flow/MainCode_Gameplay.h"
#include "battle/flow/TheEventManager.h"
#include "battle/flow/TheLevel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/Gameover.h"
#include "ui/Victory.h"

using POP_UP = TheUiManager::POP_UP;
using STATUS = GameManager::GAME_STATUS;

namespace {

// Both helpers look the popup up in the current game on each call, so no reference outlives its
// game. They also work while the popup is hidden, which the ContinueGame tests rely on.
Victory& VictoryPopup() { return MonetizedGame::PopupOf<Victory>(POP_UP::victory); }
Gameover& GameoverPopup() { return MonetizedGame::PopupOf<Gameover>(POP_UP::gameover); }

/// Kills the player in a battle of level 3 and waits for the game-over popup.
void LoseBattle(MonetizedGame& game) {
    // The level has to be set before EnterBattle, because the Gameplay scene starts the battle at
    // the saved level.
    game.Player().SetCURRENT_LEVEL(3);
    game.EnterBattle();
    game.host.Seconds(1.0);
    Character::Instance->SetCURRENT_HP(0);
    TheEventManager::PostGameEvent_OnGameOver();
    game.host.Seconds(2.2);
    ASSERT_TRUE(game.Ui().isShowing(POP_UP::gameover));
}

}  // namespace

TEST(VictoryDoubleCoins, TheVideoDoublesTheGiftAndTheDoubledCoinsAreSaved) {
    MonetizedGame game;
    game.StartUp();
    game.Player().SetCURRENT_LEVEL(5);
    game.EnterBattle();
    // The score is fixed at zero so that the gift is a known 10 coins at level 5.
    TheLevel::Instance->iPlayerScore = 0;
    game.Ui().ShowPopup(POP_UP::victory);
    game.host.Frames(1);
    EXPECT_FALSE(VictoryPopup().buWatchAds->gameObject().activeSelf());
    game.host.Seconds(3.0);
    ASSERT_TRUE(VictoryPopup().buWatchAds->gameObject().activeSelf());
    // The balance is read after the popup has settled. From there the video adds one more gift of
    // 10, while the text shows the doubled total, +20.
    const std::int32_t afterVictory = game.Player().iCoin;
    const std::int32_t gift = VictoryPopup().coinGift();
    ASSERT_EQ(gift, 10);

    VictoryPopup().buWatchAds->onClick.Invoke();
    EXPECT_FALSE(VictoryPopup().buWatchAds->gameObject().activeSelf());
    game.WatchCardToTheEnd();
    EXPECT_EQ(Note::CurrentNote(), "x2_giftcoin");
    game.PressNoteOk();
    EXPECT_EQ(game.Player().iCoin, afterVictory + gift);
    EXPECT_EQ(VictoryPopup().txtCoinGift->text, "+20");
    EXPECT_EQ(game.SavedCoins(), afterVictory + gift) << "saved at once, not when the battle ends";
}

TEST(VictoryDoubleCoins, WithoutAReadyVideoTheButtonStaysHidden) {
    MonetizedGame game(MonetizedGame::Settings{{"rewardedVideoProvider", "none"}});
    game.StartUp();
    game.EnterBattle();
    game.Ui().ShowPopup(POP_UP::victory);
    game.host.Seconds(3.0);
    // Buttons that can be clicked show that the popup has finished its opening, so the video
    // button is hidden for good and not just late.
    EXPECT_TRUE(VictoryPopup().canClickButton());
    EXPECT_FALSE(VictoryPopup().buWatchAds->gameObject().activeSelf());
}

TEST(Revive, TheVideoBringsThePlayerBackIntoTheSameBattle) {
    MonetizedGame game;
    game.StartUp();
    LoseBattle(game);
    ASSERT_TRUE(GameoverPopup().objRevive->activeSelf());
    const TheLevel* level = TheLevel::Instance;
    // The old character's address is kept only for comparison and is not dereferenced after the
    // revive, which puts a different Character in its place. The level must stay the same object
    // with as many entries in its enemy list.
    const Character* fallen = Character::Instance;
    const std::size_t enemies = level->LIST_ENEMY.size();

    GameoverPopup().buWatched->onClick.Invoke();
    game.WatchCardToTheEnd();
    EXPECT_EQ(Note::CurrentNote(), "continue_game");
    game.PressNoteOk();
    game.host.Frames(2);
    EXPECT_FALSE(game.Ui().isShowing(POP_UP::gameover));
    EXPECT_EQ(TheLevel::Instance, level) << "the same battle goes on";
    EXPECT_EQ(level->LIST_ENEMY.size(), enemies);
    ASSERT_NE(Character::Instance, nullptr);
    EXPECT_NE(Character::Instance, fallen);
    EXPECT_EQ(Character::Instance->CURRENT_HP(), Character::Instance->ORIGINAL_HP());
    EXPECT_GT(Character::Instance->CURRENT_HP(), 0);
    EXPECT_TRUE(MainCode_Gameplay::Instance->GAME_MANAGER.IsCurrent(STATUS::playing));
    EXPECT_FALSE(game.Ui().isShowing());
    EXPECT_EQ(engine::Time::timeScale, 1.0f) << "the battle runs on";
}

TEST(Revive, TheOfferHidesWithoutAReadyVideoOrWithNoEnemyLeft) {
    {
        MonetizedGame game(MonetizedGame::Settings{{"rewardedVideoProvider", "none"}});
        game.StartUp();
        LoseBattle(game);
        EXPECT_FALSE(GameoverPopup().objRevive->activeSelf());
    }
    MonetizedGame game;
    game.StartUp();
    game.Player().SetCURRENT_LEVEL(3);
    game.EnterBattle();
    // Entries of the enemy list can be empty, hence the check. The enemies stay in the list with
    // zero health, so the offer has to look at health and not at the list's size.
    for (const auto& enemy : TheLevel::Instance->LIST_ENEMY) {
        if (enemy) enemy->SetCURRENT_HP(0);
    }
    game.Ui().ShowPopup(POP_UP::gameover);
    game.host.Frames(1);
    EXPECT_FALSE(GameoverPopup().objRevive->activeSelf());
}

TEST(Revive, ContinueGameOutsideABattleDoesNothing) {
    MonetizedGame game;
    game.StartUp();
    // Called directly, without a game-over popup or a battle. The notice still opens; it is the OK
    // press that finds nothing to revive and just closes it.
    GameoverPopup().ContinueGame();
    EXPECT_EQ(Note::CurrentNote(), "continue_game");
    EXPECT_EQ(Note::Instance->txtContent->text, "Click OK button to continue!");
    game.PressNoteOk();
    EXPECT_EQ(MainCode_Gameplay::Instance, nullptr);
    EXPECT_EQ(Character::Instance, nullptr);
    EXPECT_FALSE(game.Ui().isShowing(POP_UP::note));
}

TEST(Revive, AReviveThatLandsInABattleStillBeingFoughtChangesNothing) {
    MonetizedGame game;
    game.StartUp();
    game.EnterBattle();
    const Character* living = Character::Instance;
    ASSERT_NE(living, nullptr);
    // ContinueGame only opens the notice. Whether there is a lost battle is decided at the OK
    // press, so the refusal is logged then and the living character keeps its place.
    GameoverPopup().ContinueGame();
    game.PressNoteOk();
    game.host.Frames(2);
    EXPECT_EQ(Character::Instance, living) << "the living character is not replaced";
    EXPECT_TRUE(game.host.LogContains("continue_game: no lost battle to continue"));
}
