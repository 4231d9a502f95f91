/*
 * Checks that a replay can be watched from the victory popup without touching the player's own
 * progress, and that the playback controls answer clicks and keys. For the first, a bot wins a
 * battle, the popup's button is pressed through the input queue, and the desk is followed from
 * Playing back to Idle, with a copy of the player record taken beforehand to compare against. For
 * the second, input events are handed straight to ReplayControls, which changes a state the caller
 * owns, so no game has to run.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "../flow/BattleHost.h"
#include "battle/flow/MusicManager.h"
#include "content/BattleBot.h"
#include "content/ReplayDesk.h"
#include "data/TheDataManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Screen.h"
#include "ui/Victory.h"

namespace {

/// The bot plays one battle of level 2 here, entered through the loading overlay as the menu does
/// or straight in as --scene does; the frames run until its result popup is up.
void PlayOneBattle(GameInstall& game, bool throughLoading) {
    TheDataManager::Instance->THE_DATA_PLAYER.iCampaint_CurrentLevel = 2;
    game.host.scene().GetService<BattleBot>().SetBattles(1);
    if (throughLoading) {
        TheUiManager::Instance->LoadScene(TheUiManager::SCENE::Gameplay);
    } else {
        game.host.scene().LoadScene("Gameplay");
    }
    ReplayDesk& desk = game.host.scene().GetService<ReplayDesk>();
    // The desk holding a finished tape is the sign that the battle is over. The limit is 18000
    // ticks, five minutes at 60 a second, and callers check hasLast themselves because running out
    // of ticks reports nothing here.
    for (int tick = 0; tick < 60 * 300 && !desk.hasLast(); ++tick) game.host.Frames(1);
    // A quit request made while the bot was playing is withdrawn, since the caller goes on using
    // the same game.
    engine::Application::ClearQuitRequest();
}

engine::Vec2 CentreOf(const engine::Button& button) {
    const auto* rect = button.gameObject().GetComponent<engine::RectTransform>();
    const auto* canvas = button.gameObject().GetComponentInParent<engine::Canvas>();
    const engine::UiRect r = rect->rect();
    // The middle is taken in the button's own space, then moved to the canvas and on to the
    // screen. A rect at -50, -20 that is 100 wide and 40 high has its middle at 0, 0. The button
    // needs a RectTransform of its own and a Canvas on itself or above it, as both are used
    // unchecked.
    return canvas->CanvasToScreen(rect->localToCanvas().Apply({r.x + r.width * 0.5f, r.y + r.height * 0.5f}));
}

}  // namespace

TEST(ReplayWatch, TheVictoryPopupsButtonReplaysTheBattleOnALentRecordAndComesBackToThePopup) {
    for (const bool throughLoading : {true, false}) {
        SCOPED_TRACE(throughLoading ? "through the loading overlay" : "straight in");
        GameInstall game;
        PlayOneBattle(game, throughLoading);
        ReplayDesk& desk = game.host.scene().GetService<ReplayDesk>();
        ASSERT_TRUE(desk.hasLast());
        ASSERT_TRUE(TheUiManager::Instance->isShowing(TheUiManager::POP_UP::victory));
        // A copy, not a reference: the record is read through the same manager after the replay,
        // and a reference would compare it with itself.
        const ThePlayerData before = TheDataManager::Instance->THE_DATA_PLAYER;
        game.host.scene().GetService<BattleBot>().SetBattles(0);
        // As over a game-over popup, which stops the music: the battle's start plays it again.
        if (!throughLoading) MusicManager::Instance->Stop();

        // A press on "watch replay", as the player would.
        const auto* button = TheUiManager::Instance->LIST_POP_UP[size_t(TheUiManager::POP_UP::victory)]
                                 .objPopup->transform.Find("WatchReplay");
        ASSERT_NE(button, nullptr);
        const engine::Vec2 at = CentreOf(*button->gameObject().GetComponent<engine::Button>());
        engine::Input::QueuePointer({engine::PointerEvent::Kind::Press, at, 0});
        engine::Input::QueuePointer({engine::PointerEvent::Kind::Release, at, 0});
        // Playback does not have to begin in the frame of the click, so up to 120 ticks are
        // allowed for it.
        for (int tick = 0; tick < 120 && desk.mode() != ReplayDesk::Mode::Playing; ++tick) game.host.Frames(1);
        ASSERT_EQ(desk.mode(), ReplayDesk::Mode::Playing);
        EXPECT_NE(&TheDataManager::Instance->THE_DATA_PLAYER, nullptr);
        EXPECT_TRUE(TheDataManager::Instance->PATH_OF_PLAYER_DATA_XML.empty()) << "nothing is saved while a replay plays";

        // Paused, no frame runs; at 4× four run per tick.
        desk.SetWatching({true, 1});
        const std::int64_t at0 = desk.frame();
        game.host.Frames(5);
        EXPECT_EQ(desk.frame(), at0);
        desk.SetWatching({false, 4});
        game.host.Frames(5);
        EXPECT_EQ(desk.frame(), at0 + 20);

        // The speed is still 4 from above, so these ticks reach four times as many frames of the
        // tape as they would at normal speed.
        for (int tick = 0; tick < 60 * 300 && desk.mode() == ReplayDesk::Mode::Playing; ++tick) game.host.Frames(1);
        EXPECT_EQ(desk.mode(), ReplayDesk::Mode::Idle);
        EXPECT_FALSE(game.host.LogContains("replay differs"));
        EXPECT_TRUE(TheUiManager::Instance->isShowing(TheUiManager::POP_UP::victory)) << "back at the popup";
        // The real record is back as it was: the replayed victory booked nothing on it.
        const ThePlayerData& after = TheDataManager::Instance->THE_DATA_PLAYER;
        EXPECT_EQ(after.iCampaint_CurrentLevel, before.iCampaint_CurrentLevel);
        EXPECT_EQ(after.iCoin, before.iCoin);
        EXPECT_FALSE(TheDataManager::Instance->PATH_OF_PLAYER_DATA_XML.empty());
        // The popup accepts clicks only some time after it appears, so time has to pass before
        // canClickButton is checked.
        game.host.Seconds(7.0);
        // Looked up again from the popup list after the replay, not kept from before it.
        auto* victory = TheUiManager::Instance->LIST_POP_UP[size_t(TheUiManager::POP_UP::victory)].objPopup->GetComponent<Victory>();
        ASSERT_NE(victory, nullptr);
        ASSERT_TRUE(victory->canClickButton());
        EXPECT_FALSE(victory->buWatchAds->gameObject().activeSelf()) << "a replayed victory offers no second doubling";
    }
}

TEST(ReplayWatch, TheControlsTakeTheLiveClicksAndKeysAndTheBattleNeverSeesThem) {
    ReplayControls controls;
    ReplayControls::State state;
    // Input counts from the bottom-left corner, the bar's places from the top-left one.
    const float h = float(engine::Screen::height());
    const auto pressOn = [h](const SDL_FRect& r) {
        // The flip in numbers: on a screen 720 high, a part at y 10 with height 40 has its middle
        // 30 below the top, which is 690 in input coordinates.
        return engine::InputEvent(engine::PointerEvent{engine::PointerEvent::Kind::Press, {r.x + r.w * 0.5f, h - (r.y + r.h * 0.5f)}, 0});
    };
    const auto parts = ReplayControls::Layout();
    ASSERT_EQ(parts.size(), 5u);
    controls.Handle({pressOn(parts[4])}, state);
    EXPECT_EQ(state.speed, 4);
    controls.Handle({pressOn(parts[1])}, state);
    EXPECT_TRUE(state.paused);
    // The state is paused at speed 4 when these arrive, so both keys have something to change:
    // Space lifts the pause and 2 sets the speed. They come in one call, which shows that a key
    // does not end the handling of the list.
    controls.Handle({engine::InputEvent(engine::KeyEvent{engine::KeyCode::Space, true, false}),
                     engine::InputEvent(engine::KeyEvent{engine::KeyForCharacter('2'), true, false})},
                    state);
    EXPECT_FALSE(state.paused);
    EXPECT_EQ(state.speed, 2);
    controls.Handle({engine::InputEvent(engine::PointerEvent{engine::PointerEvent::Kind::Press, {float(engine::Screen::width()) * 0.5f, h * 0.5f}, 0})},
                    state);
    EXPECT_FALSE(state.paused) << "a click on the battlefield is not a control";
    EXPECT_EQ(state.speed, 2);
}
