/*
 * A whole game is installed in each test that needs one, and its popups, battle HUD and
 * backgrounds are driven through the same static instances the game uses. Popups control
 * Time::timeScale, so the tests move the host's clock and compare what advances in game time with
 * what advances in real time. Probe counts finished waits and PopupEvents counts posted events,
 * which makes both visible to the assertions. Screen size and time scale are shared state, so the
 * order in which a test sets and restores them matters.
 */
#include <gtest/gtest.h>

#include "BattleHost.h"
#include "battle/flow/MainCode_Gameplay.h"
#include "battle/flow/TextScore.h"
#include "battle/flow/TheEventManager.h"
#include "battle/flow/TheLevel.h"
#include "battle/flow/TheObjectPoolingManager.h"
#include "data/TheDataManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/TheUiManager.h"

using engine::Time;
using POP_UP = TheUiManager::POP_UP;
using SCORE = TheEnumManager::SCORE;

namespace {

// Each counter goes up only after its wait has ended, so a zero means still waiting. The coroutine
// takes its arguments by value, which keeps them valid across the suspension.
struct Probe : engine::Component {
    int gameWaits = 0, realWaits = 0, invokes = 0;
    engine::Sequence After(float seconds, bool realTime) {
        if (realTime) {
            co_await engine::WaitForSecondsRealtime(seconds);
            ++realWaits;
        } else {
            co_await engine::WaitForSeconds(seconds);
            ++gameWaits;
        }
    }
};

// Counts popup events from construction to destruction. The events hold a pointer to this object,
// so it has to stay where it was created and unsubscribe before it goes.
struct PopupEvents {
    int shown = 0, hidden = 0;
    void Shown() { ++shown; }
    void Hidden() { ++hidden; }
    PopupEvents() {
        TheEventManager::OnShowPopup.Subscribe<&PopupEvents::Shown>(this);
        TheEventManager::OnHidePopup.Subscribe<&PopupEvents::Hidden>(this);
    }
    ~PopupEvents() {
        TheEventManager::OnShowPopup.Unsubscribe<&PopupEvents::Shown>(this);
        TheEventManager::OnHidePopup.Unsubscribe<&PopupEvents::Hidden>(this);
    }
};

// The instance is looked up on each call, so the result follows the game installed at that moment.
// It is dereferenced unchecked and needs a GameInstall to be alive.
TheUiManager& Ui() { return *TheUiManager::Instance; }

}  // namespace

TEST(BattlePause, APopupStopsGameTimeWhileRealTimeRunsAndOnlyTheLastHideRestartsIt) {
    GameInstall game;
    game.EnterBattle();
    auto& probe = game.host.scene().CreateObject("probe").AddComponent<Probe>();
    // Three waits of the same length start before any popup is shown: one in game time, one in
    // real time and one through Invoke. What separates them afterwards is only the clock they
    // follow.
    probe.StartCoroutine(probe.After(0.5f, false));
    probe.StartCoroutine(probe.After(0.5f, true));
    probe.Invoke("Later", 0.5f, [&probe] { ++probe.invokes; });

    Ui().ShowPopup(POP_UP::pause);
    Ui().ShowPopup(POP_UP::setting);
    EXPECT_EQ(Time::timeScale, 0.0f);
    // One second is twice the wait, yet only the real-time coroutine finishes, because game time
    // stands still.
    game.host.Seconds(1.0);
    EXPECT_EQ(probe.realWaits, 1);
    EXPECT_EQ(probe.gameWaits, 0);
    EXPECT_EQ(probe.invokes, 0);

    Ui().HidePopup(POP_UP::setting);
    EXPECT_TRUE(Ui().isShowing());
    // The pause popup is still open, so hiding the other one must not restart time.
    EXPECT_EQ(Time::timeScale, 0.0f);
    game.host.Seconds(1.0);
    EXPECT_EQ(probe.gameWaits, 0);

    Ui().HidePopup(POP_UP::pause);
    EXPECT_EQ(Time::timeScale, 1.0f);
    // None of the 0.5 s had passed while time stood still, so the two remaining waits need the
    // full length again; 0.6 s covers it.
    game.host.Seconds(0.6);
    EXPECT_EQ(probe.gameWaits, 1);
    EXPECT_EQ(probe.invokes, 1);
}

TEST(Popups, LoadingOverlayPostsNothingSurvivesHideAllAndCountsAsNoPopup) {
    GameInstall game;
    PopupEvents events;
    Ui().ShowPopup(POP_UP::loading);
    EXPECT_FALSE(Ui().isShowing());
    EXPECT_TRUE(Ui().isShowing(POP_UP::loading));
    Ui().ShowPopup(POP_UP::note);
    Ui().ShowPopup(POP_UP::victory);
    // Three popups were shown but only note and victory count, as the loading overlay posts no
    // event.
    EXPECT_EQ(events.shown, 2);
    Ui().HideAll();
    EXPECT_FALSE(Ui().isShowing());
    EXPECT_TRUE(Ui().isShowing(POP_UP::loading));
    // HideAll closes both popups without posting a hide event.
    EXPECT_EQ(events.hidden, 0);
    Ui().HidePopup(POP_UP::loading);
    Ui().HidePopup(POP_UP::shop);  // not showing: the event still goes out
    // Hiding the overlay adds nothing; the single event comes from the shop, although it was never
    // open.
    EXPECT_EQ(events.hidden, 1);
}

TEST(Popups, NewestIsOnTopAndAboveTheOverlayOnlyWhileTheOverlayShows) {
    GameInstall game;
    auto& canvas = Ui().gameObject().transform;
    // The enum value is used as an index, so LIST_POP_UP has to keep its entries in the order of
    // POP_UP.
    auto indexOf = [](POP_UP p) { return Ui().LIST_POP_UP[size_t(p)].objPopup->transform.GetSiblingIndex(); };
    const int last = canvas.childCount() - 1;
    Ui().ShowPopup(POP_UP::note);
    // While the overlay is hidden the newest popup moves to place kPopupCount - 1, counted from
    // zero. Once the overlay shows, the newest takes the canvas's last place instead, to be drawn
    // above it.
    EXPECT_EQ(indexOf(POP_UP::note), TheUiManager::kPopupCount - 1);
    Ui().ShowPopup(POP_UP::loading);
    Ui().ShowPopup(POP_UP::shop);
    EXPECT_EQ(indexOf(POP_UP::shop), last);
    EXPECT_LT(indexOf(POP_UP::loading), indexOf(POP_UP::shop));
}

TEST(Popups, DelayedShowWaitsForGameTime) {
    GameInstall game;
    Ui().ShowPopup(POP_UP::gameover, 2.0f);
    // The first line is logged when the popup is requested and the second once it is shown. The
    // text is matched exactly as the game writes it.
    EXPECT_TRUE(game.host.LogContains("poup 1"));
    Time::timeScale = 0.0f;
    // Five seconds at scale 0 use up none of the delay. After that 1.9 s is still short of 2, and
    // the further 0.2 s brings it to 2.1.
    game.host.Seconds(5.0);
    EXPECT_FALSE(Ui().isShowing(POP_UP::gameover));
    Time::timeScale = 1.0f;
    game.host.Seconds(1.9);
    EXPECT_FALSE(Ui().isShowing(POP_UP::gameover));
    game.host.Seconds(0.2);
    EXPECT_TRUE(Ui().isShowing(POP_UP::gameover));
    EXPECT_TRUE(game.host.LogContains("poup 2"));
}

TEST(Popups, CameraFitsSixteenByNineWithABlackCameraOnlyWhenBarsAreNeeded) {
    struct Case {
        int width, height;
        engine::ViewportRect expected;
        bool blackCamera;
    };
    // At 2340 x 1080 a 16:9 picture is 1920 wide: 1920 / 2340 = 0.820513, and half of the rest,
    // 0.0897436, lies on each side. At 1024 x 768 it is 576 high: 576 / 768 = 0.75, with 0.125
    // above and below. 1920 x 1080 fits exactly and needs no bars.
    for (const Case& c : {Case{1920, 1080, {0, 0, 1, 1}, false}, Case{2340, 1080, {0.0897436f, 0, 0.820513f, 1}, true},
                          Case{1024, 768, {0, 0.125f, 1, 0.75f}, true}}) {
        // Each case gets its own game, so a BlackCamera made for one screen is not found while
        // checking the next.
        GameInstall game;
        engine::Screen::SetSize(c.width, c.height);
        auto& camera = game.host.scene().CreateObject("Main Camera").AddComponent<engine::Camera>();
        Ui().SetCameraForPopupCanvas(camera);
        const auto rect = camera.rect();
        EXPECT_NEAR(rect.x, c.expected.x, 1e-4) << c.width;
        EXPECT_NEAR(rect.y, c.expected.y, 1e-4) << c.width;
        EXPECT_NEAR(rect.width, c.expected.width, 1e-4) << c.width;
        EXPECT_NEAR(rect.height, c.expected.height, 1e-4) << c.width;
        EXPECT_EQ(game.host.scene().Find("BlackCamera") != nullptr, c.blackCamera) << c.width;
        EXPECT_EQ(Ui().m_CanvasOfPopup->sortingOrder, 20000);
        // The screen size is static and outlives the game, so it is put back for the tests that
        // follow.
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    }
}

TEST(Popups, ReportMailJoinsProductVersionAndSubjectWithoutSpaces) {
    const std::string link = TheUiManager::ReportEmailLink("help@arcfall.invalid");
    // The version is read from the application, so a new release does not break the expected link.
    EXPECT_EQ(link, "mailto:help@arcfall.invalid?subject=Arcfall-v" + engine::Application::version() +
                        ": Bug Report&body=Hi Tosvik, \n ...");
}

TEST(BattleHud, ScoredHitsAddUpOnTheScoreTextAndDamageFloatsFromThePool) {
    GameInstall game;
    game.EnterBattle();
    MainCode_Gameplay& driver = *MainCode_Gameplay::Instance;
    EXPECT_EQ(driver.txtScore->text, "SCORE: 0");
    for (int i = 0; i < 3; ++i) driver.SetScore(SCORE::hit_body);
    // Three body hits at 200 points each. The text and the level's own score are checked
    // separately because both have to follow the hits.
    EXPECT_EQ(driver.txtScore->text, "SCORE: 600");
    EXPECT_EQ(TheLevel::Instance->iPlayerScore, 600);

    // A hit without damage is included: it still floats a text, which reads "-0".
    for (int damage : {25, 0}) {
        driver.SetTextDamage(damage, {3, 1});
        auto* pool = TheObjectPoolingManager::Instance->GetObjectPooling(TheEnumManager::POOL::effect_text_score);
        engine::GameObject* shown = nullptr;
        for (auto& copy : pool->LIST_POOL) {
            // The first text is still floating when the second is looked for, as no frame has run,
            // so being active is not enough and the wording has to match too.
            if (copy->activeSelf() && copy->GetComponent<engine::TextMesh>()->text == "-" + std::to_string(damage)) shown = copy.get();
        }
        ASSERT_NE(shown, nullptr) << damage;
        // The text may appear up to one unit away from the hit point; the small addition allows
        // for float rounding.
        EXPECT_LE(engine::Vec2::Distance(shown->transform.position().xy(), {3, 1}), 1.0f + 1e-4f);
    }
    game.host.Seconds(1.0);
    auto* pool = TheObjectPoolingManager::Instance->GetObjectPooling(TheEnumManager::POOL::effect_text_score);
    for (auto& copy : pool->LIST_POOL) EXPECT_FALSE(copy->activeSelf());
}

TEST(BattleHud, HeadshotLabelReplaysAndLevelTextFollowsTheLoadedLevel) {
    GameInstall game;
    game.EnterBattle();
    MainCode_Gameplay& driver = *MainCode_Gameplay::Instance;
    driver.ShowHeadshotLable();
    EXPECT_TRUE(driver.objHeadshot->activeSelf());
    game.host.Seconds(1.5);
    EXPECT_FALSE(driver.objHeadshot->activeSelf());
    // The bar is filled halfway first, so that the zero below proves that loading a level resets
    // it.
    driver.m_EnemyBar.SetFillmount(0.5f);
    TheEventManager::PostGameEvent_OnLoadLevelDone();
    EXPECT_EQ(driver.txtLevel->text, "LEVEL 1");
    EXPECT_EQ(driver.m_EnemyBar.imaHpBar->fillAmount(), 0.0f);
}

TEST(BattleHud, BarsShowNothingRatherThanNotANumber) {
    // A maximum of zero or less gives an empty bar, so no division by zero can reach the fill
    // amount.
    EXPECT_EQ(UiBar::Ratio(5, 0), 0.0f);
    EXPECT_EQ(UiBar::Ratio(5, -3), 0.0f);
    EXPECT_FLOAT_EQ(UiBar::Ratio(35, 120), 35.0f / 120.0f);
}

TEST(BattleBackground, LevelsPickTheTensDigitAboveTenAndFallBackToTheFirstBackground) {
    // The index is the last digit of level / 10: 29 gives 2, and 110 gives 11 and so 1. Level 10
    // is the exception and keeps background 0, while 100 and 105 come back to 0 because 10 ends in
    // 0.
    const std::pair<int, int> cases[] = {{1, 0}, {10, 0}, {11, 1}, {19, 1}, {29, 2}, {99, 9}, {100, 0}, {105, 0}, {110, 1}};
    for (const auto& [level, index] : cases) EXPECT_EQ(MainCode_Gameplay::BackgroundIndexFor(level), index) << level;

    GameInstall game;
    // Level 25 asks for background 2, which is then unregistered. Both steps come before the
    // battle is entered, since the background is chosen there.
    TheDataManager::Instance->THE_DATA_PLAYER.SetCURRENT_LEVEL(25);
    engine::Resources::Unregister("Bgs/bg_2");
    game.EnterBattle();
    // The log names the index that was wanted, even though bg_0 is the one used.
    EXPECT_TRUE(game.host.LogContains("BG: 2"));
    EXPECT_EQ(MainCode_Gameplay::objCURRENG_BG, engine::Resources::Load("Bgs/bg_0"));
    EXPECT_NE(game.host.scene().Find("bg_0"), nullptr);
}
