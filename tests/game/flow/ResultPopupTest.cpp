/*
 * Wins battles at chosen scores and checks what the victory popup books at once and what it counts
 * up on screen, then how scene changes deal with popups. Player data is set before the battle
 * loads and the score after it, since the score lives in the level. Texts are sampled frame by
 * frame into a list of distinct values and compared with an expected sequence. The popup stops
 * game time, so its counting must run on real time.
 */
#include <gtest/gtest.h>

#include "BattleHost.h"
#include "battle/combat/CharacterBase.h"
#include "battle/flow/TheLevel.h"
#include "data/TheDataManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "ui/TheUiManager.h"
#include "ui/Victory.h"

using POP_UP = TheUiManager::POP_UP;

namespace {

TheUiManager& Ui() { return *TheUiManager::Instance; }
ThePlayerData& Player() { return TheDataManager::Instance->THE_DATA_PLAYER; }
// Goes through the popup list by enum value and dereferences without a check, so the UI must
// exist.
Victory& VictoryPopup() { return *Ui().LIST_POP_UP[size_t(POP_UP::victory)].objPopup->GetComponent<Victory>(); }

/// Every value a text takes, frame by frame, for as long as asked (repeats of one value once).
std::vector<std::string> Watch(GameInstall& game, const engine::Ref<engine::Text>& text, double seconds) {
    std::vector<std::string> seen;
    for (int i = 0; i < int(seconds * 60); ++i) {
        game.host.Frames(1);
        // The empty test comes first, so the opening value is recorded and back() is never called
        // on an empty list. A value that is replaced within one frame is not seen.
        if (seen.empty() || seen.back() != text->text) seen.push_back(text->text);
    }
    return seen;
}

// Lists count steps upwards from from + step and then the closing value. With (0, 100, 10, 1500)
// that gives 100, 200, ... 1000, 1500.
std::vector<std::string> Counting(const char* prefix, int from, int step, int count, int last) {
    std::vector<std::string> expected;
    for (int i = 1; i <= count; ++i) expected.push_back(prefix + std::to_string(from + step * i));
    expected.push_back(prefix + std::to_string(last));
    return expected;
}

struct VictoryCase {
    int level;
    int score;
    int oldBest;
};

/// Wins a battle of the given level and score against the given best score.
void Win(GameInstall& game, const VictoryCase& c) {
    Player().SetCURRENT_LEVEL(c.level);
    Player().iCampaint_HighScore = c.oldBest;
    game.EnterBattle();
    // The score can be set only now, because TheLevel comes into being with the battle, and it
    // must be there before the popup opens and reads it.
    TheLevel::Instance->iPlayerScore = c.score;
    Ui().ShowPopup(POP_UP::victory);
}

}  // namespace

TEST(VictoryPopup, BooksTheLevelAtOnceAndCountsTheCoinsUpInSteps) {
    GameInstall game;
    Win(game, {5, 0, 0});
    // The coins are already booked when the popup opens, so the earlier amount is found by
    // subtracting the gift. The check at the end then shows that the counting on screen did not
    // pay a second time.
    const std::int32_t coinsBefore = Player().iCoin - VictoryPopup().coinGift();
    EXPECT_EQ(Player().CURRENT_LEVEL(), 6);
    EXPECT_EQ(VictoryPopup().coinGift(), 10);
    EXPECT_FALSE(VictoryPopup().canClickButton());
    const auto seen = Watch(game, VictoryPopup().txtCoinGift, 3.0);
    // Ten steps of one, then the total once more.
    auto expected = Counting("+", 0, 1, 10, 10);
    // The text starts empty, so an empty value goes in front. Watch folds repeats, so the closing
    // +10, equal to the tenth step, is taken off.
    expected.insert(expected.begin(), "");
    expected.pop_back();
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(VictoryPopup().canClickButton());
    EXPECT_EQ(coinsBefore + 10, Player().iCoin);
    EXPECT_EQ(VictoryPopup().txtLevel->text, "LEVEL 5");
}

TEST(VictoryPopup, ANewBestCountsTheGainInTenthsThenShowsTheScore) {
    GameInstall game;
    Win(game, {3, 1500, 500});
    EXPECT_EQ(Player().HIGH_SCORE(), 1500);
    auto seen = Watch(game, VictoryPopup().txtBest, 3.0);
    EXPECT_EQ(seen.front(), "BEST: 500");
    seen.erase(seen.begin());
    // The gain is 1500 - 500 = 1000, shown in steps of 100 from 0 and not from the old best; the
    // score itself follows last.
    EXPECT_EQ(seen, Counting("BEST: ", 0, 100, 10, 1500));
}

TEST(VictoryPopup, ButtonsStayLockedUntilTheCountEnds) {
    GameInstall game;
    Win(game, {2, 400, 9999});
    EXPECT_EQ(Player().HIGH_SCORE(), 9999);  // not beaten: the best stays
    EXPECT_EQ(Player().CURRENT_LEVEL(), 3);
    const std::string sceneBefore = game.host.scene().name();
    // SetButton is called directly, as a click would, while the count still runs: the lock has to
    // sit in SetButton itself.
    VictoryPopup().SetButton(*VictoryPopup().buContinue);
    game.host.Frames(30);
    EXPECT_FALSE(Ui().isShowing(POP_UP::loading));
    game.host.Seconds(3.0);
    ASSERT_TRUE(VictoryPopup().canClickButton());
    VictoryPopup().SetButton(*VictoryPopup().buContinue);
    EXPECT_TRUE(Ui().isShowing(POP_UP::loading));
}

TEST(SceneChange, TwoRequestsInOneFrameLoadOnceAndAPendingGameoverNeverOpens) {
    GameInstall game;
    game.EnterBattle();
    int builds = 0;
    // Replaces the menu's builder with a counter that creates nothing. The UI is still queried
    // after this scene has loaded, so it has to outlive the scene change.
    game.host.scene().RegisterSceneBuilder("Menu", [&builds](engine::Scene&) { ++builds; });
    // Due after 2 s, well within the 3 s run below, so it would open if the scene change did not
    // cancel it.
    Ui().ShowPopup(POP_UP::gameover, 2.0f);
    Ui().ShowPopup(POP_UP::pause);
    Ui().LoadScene(TheUiManager::SCENE::Menu);
    // The second request must be dropped: the menu is built once and remains the scene at the end.
    Ui().LoadScene(TheUiManager::SCENE::Gameplay);
    // The pause had stopped the clock; LoadScene sets it running at once, before any frame.
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    game.host.Seconds(3.0);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(game.host.scene().name(), "Menu");
    EXPECT_FALSE(Ui().isShowing(POP_UP::gameover));
    EXPECT_FALSE(Ui().isShowing());
    EXPECT_FALSE(Ui().isShowing(POP_UP::loading));
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

TEST(VictoryPopup, TheBattleStandsStillWhileThePopupCountsInRealTime) {
    GameInstall game;
    Player().SetCURRENT_LEVEL(3);
    game.EnterBattle();
    game.host.Seconds(2.5);  // the first enemy is in
    CharacterBase* enemy = nullptr;
    for (auto& e : TheLevel::Instance->LIST_ENEMY) {
        if (e && e->gameObject().activeSelf()) enemy = e.get();
    }
    ASSERT_NE(enemy, nullptr);
    TheLevel::Instance->iPlayerScore = 2000;
    Ui().ShowPopup(POP_UP::victory);
    // Kept as a copy, so it can be compared with where the enemy stands later.
    const engine::Vec2 at = enemy->CURRENT_POS();
    // A new best first counts up for 2.8 s, then the coins.
    const auto seen = Watch(game, VictoryPopup().txtCoinGift, 4.5);
    // More than three different coin texts show that the count really ran while game time stood
    // still.
    EXPECT_GT(seen.size(), 3u);
    EXPECT_EQ(enemy->CURRENT_POS(), at);
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
}
