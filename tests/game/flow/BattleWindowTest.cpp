/*
 * Drives a headless battle through window focus, keys and gamepad buttons and checks when it
 * pauses, resumes or spends a support. Input is queued or focus is set on static engine state and
 * takes effect when the host runs frames, so a step is always act, advance, then look. The UI, the
 * battle and the time scale are also read from static state, so a test builds its game and enters
 * a scene before it asks about them. The last test repeats this at many points of a scene change.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "../combatants/CombatStage.h"
#include "BattleHost.h"
#include "battle/flow/TheSupportManager.h"
#include "battle/flow/MainCode_Gameplay.h"
#include "data/TheDataManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "ui/Pause.h"
#include "ui/TheUiManager.h"

using POP_UP = TheUiManager::POP_UP;
using MODE = TheEnumManager::GAME_MODE;

namespace {

// Dereferences without a check, so it may be called only while a UI manager exists.
TheUiManager& Ui() { return *TheUiManager::Instance; }

// Press and release are queued together and one frame is run, so both belong to the same frame.
// Code that reacts to the press gets a single chance to see it, and callers run further frames
// when a reaction needs longer to settle.
void TapKey(GameInstall& game, engine::KeyCode key) {
    engine::Input::QueueKey(key, true);
    engine::Input::QueueKey(key, false);
    game.host.Frames(1);
}

}  // namespace

// The first two checks need no game, since WindowTitle gets mode and level as arguments. The live
// title then shows level 1, because this test sets no level before it enters the battle, and the
// bare name once the menu has loaded.
TEST(BattleWindow, TheTitleNamesModeAndLevelInBattleOnly) {
    EXPECT_EQ(MainCode_Gameplay::WindowTitle(MODE::campain, 7), "Arcfall - Campaign, level 7");
    EXPECT_EQ(MainCode_Gameplay::WindowTitle(MODE::nightmare, 23), "Arcfall - Nightmare, level 23");
    GameInstall game;
    game.EnterBattle();
    EXPECT_EQ(engine::Window::title(), "Arcfall - Campaign, level 1");
    game.host.scene().LoadScene("Menu");
    game.host.Frames(2);
    EXPECT_EQ(engine::Window::title(), "Arcfall");
}

TEST(BattleWindow, LosingTheFocusPausesABattleThatIsNotAlreadyBehindAPopup) {
    GameInstall game;
    game.EnterBattle();
    game.host.Frames(1);
    // With a popup already up, the loss of focus would not pause, and the checks below would prove
    // nothing.
    ASSERT_FALSE(Ui().isShowing());
    engine::Window::SetFocus(false);
    game.host.Frames(1);
    EXPECT_TRUE(Ui().isShowing(POP_UP::pause));
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    // Coming back does not close it: the player chooses when to go on.
    engine::Window::SetFocus(true);
    game.host.Frames(2);
    EXPECT_TRUE(Ui().isShowing(POP_UP::pause));

    // The pause is swapped for the settings, so that the second loss of focus meets a popup that
    // is not the pause. The focus was given back above, so setting it to false is a real change
    // again.
    Ui().HidePopup(POP_UP::pause);
    Ui().ShowPopup(POP_UP::setting);
    engine::Window::SetFocus(false);
    game.host.Frames(1);
    EXPECT_FALSE(Ui().isShowing(POP_UP::pause)) << "a popup already stops the battle";
    // The focus is static window state and not part of the game object, so it is put back before
    // the test ends.
    engine::Window::SetFocus(true);
}

TEST(BattleWindow, StartPausesAndThePauseButtonsAnswerKeysWhileTheBattleKeepsThemForAiming) {
    GameInstall game;
    game.EnterBattle();
    game.host.Frames(1);
    engine::FocusNavigator& nav = game.host.scene().GetService<engine::FocusNavigator>();
    // During a battle the arrow belongs to the aim: the navigator is off and must not pick a first
    // button from this key.
    TapKey(game, engine::KeyCode::DownArrow);
    EXPECT_FALSE(nav.enabled());
    EXPECT_EQ(nav.focused(), nullptr) << "no button takes the focus from the aim";

    // Unlike TapKey, press and release arrive in different frames. The release reaches the game
    // when the pause is already up and must not close it again.
    engine::Input::QueueGamepadButton(engine::GamepadButton::Start, true);
    game.host.Frames(1);
    engine::Input::QueueGamepadButton(engine::GamepadButton::Start, false);
    game.host.Frames(1);
    ASSERT_TRUE(Ui().isShowing(POP_UP::pause));
    // The same key as before the pause now gives the focus to a button, which shows that opening
    // the popup switched the navigator on.
    TapKey(game, engine::KeyCode::DownArrow);
    ASSERT_NE(nav.focused(), nullptr);
    // The popup list is indexed by the enum's value, so the order of the list and the order of
    // POP_UP must agree. The search includes children, so the component need not sit on the
    // popup's root object.
    Pause* pause = Ui().LIST_POP_UP[size_t(POP_UP::pause)].objPopup->GetComponentInChildren<Pause>();
    ASSERT_NE(pause, nullptr);
    // Every button of the popup can be reached from the keys.
    for (const auto& button : {pause->buBack, pause->buMenu, pause->buReplay, pause->buTutorial}) {
        const auto reachable = nav.Reachable();
        EXPECT_NE(std::find(reachable.begin(), reachable.end(), button.get()), reachable.end()) << button->gameObject().name;
    }
    // The focus is placed by hand, because the arrow pressed earlier may have landed on another
    // button, and Return would then trigger that one.
    nav.Focus(pause->buBack.get());
    TapKey(game, engine::KeyCode::Return);
    EXPECT_FALSE(Ui().isShowing(POP_UP::pause));
    // Time scale and navigator are looked at a frame after the popup closes, not in the frame of
    // the key press.
    game.host.Frames(1);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(nav.enabled());
}

TEST(BattleWindow, EscPausesAndEscResumesButOnlyWhenThePauseIsInFront) {
    GameInstall game;
    game.EnterBattle();
    game.host.Frames(1);
    TapKey(game, engine::KeyCode::Escape);
    ASSERT_TRUE(Ui().isShowing(POP_UP::pause));
    // No new input arrives in these frames. If the battle and the popup both answered the same
    // press, the pause would be gone by now.
    game.host.Frames(3);
    ASSERT_TRUE(Ui().isShowing(POP_UP::pause)) << "the press that paused does not resume";

    Ui().ShowPopup(POP_UP::setting);
    TapKey(game, engine::KeyCode::Escape);
    EXPECT_TRUE(Ui().isShowing(POP_UP::pause)) << "the settings stand in front of the pause";
    Ui().HidePopup(POP_UP::setting);
    // The frame after hiding leaves the pause in front before Esc is pressed again; otherwise the
    // press could still count against the settings.
    game.host.Frames(1);

    TapKey(game, engine::KeyCode::Escape);
    EXPECT_FALSE(Ui().isShowing(POP_UP::pause));
    game.host.Frames(3);
    EXPECT_FALSE(Ui().isShowing()) << "the press that resumed does not pause again";
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

TEST(BattleWindow, KeysOneToFourAndThePadsXYLbRbUseTheSupportsInTheRowsOrder) {
    CombatStage stage;
    stage.player().SetCURRENT_HP(stage.player().ORIGINAL_HP() / 2);
    // Waits out the first cool-down, so that a stock left at 2 below is due to the popup and not
    // to a support that is not ready yet.
    stage.Seconds(TheSupportManager::kFirstCoolDownSeconds);
    // Reads the stock of each support in list order, so one comparison shows which were used: {1,
    // 2, 2, 1} means the first and the fourth.
    const auto stock = [] {
        std::vector<std::int32_t> left;
        for (const auto& entry : TheSupportManager::Instance->LIST_SUPPORT) left.push_back(entry.iValue);
        return left;
    };
    ASSERT_EQ(stock(), (std::vector<std::int32_t>{2, 2, 2, 2}));

    // While a popup holds the battle, nothing is used.
    Ui().ShowPopup(POP_UP::setting);
    TapKey(stage.game, engine::KeyForCharacter('2'));
    EXPECT_EQ(stock(), (std::vector<std::int32_t>{2, 2, 2, 2}));
    Ui().HidePopup(POP_UP::setting);
    stage.Frames(1);

    // Key 1 and the right shoulder stand for the two ends of the row, one from each device, so a
    // shifted mapping shows up at once.
    TapKey(stage.game, engine::KeyForCharacter('1'));
    engine::Input::QueueGamepadButton(engine::GamepadButton::RightShoulder, true);
    engine::Input::QueueGamepadButton(engine::GamepadButton::RightShoulder, false);
    stage.Frames(1);
    EXPECT_EQ(stock(), (std::vector<std::int32_t>{1, 2, 2, 1}));
    // Three presses land in one frame, so each button has to be handled by itself; stopping at the
    // first one found would leave the second and third stock at 2.
    engine::Input::QueueGamepadButton(engine::GamepadButton::X, true);
    engine::Input::QueueGamepadButton(engine::GamepadButton::Y, true);
    engine::Input::QueueGamepadButton(engine::GamepadButton::LeftShoulder, true);
    stage.Frames(1);
    EXPECT_EQ(stock(), (std::vector<std::int32_t>{1, 1, 1, 1})) << "X is cooling down after key 1; Y and LB are the next two";
}

// Each run gets a new game and puts the event at a different frame of the change. Three cases try
// 10 offsets (0, 3, ... 27) and the Esc case 5 (0 to 12), which makes 35 runs.
TEST(BattleWindow, FocusLostOrEscDuringASceneChangePausesOnlyTheBattleItLeadsTo) {
    // The escape flag comes last with a default, so cases that lose the focus can leave it out.
    struct Case {
        const char* what;
        bool fromBattle;
        TheUiManager::SCENE to;
        bool escape = false;
    };
    for (const Case c : {Case{"battle to menu", true, TheUiManager::SCENE::Menu},
                         Case{"battle to menu, Esc pressed", true, TheUiManager::SCENE::Menu, true},
                         Case{"battle replayed", true, TheUiManager::SCENE::Gameplay},
                         Case{"menu to battle", false, TheUiManager::SCENE::Gameplay}}) {
        // Esc is pressed only while the battle being left still stands: in the menu it is the menu's key.
        for (int frame = 0; frame < (c.escape ? 15 : 30); frame += 3) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(frame) + " frames into the change");
            GameInstall game;
            // The level must be stored before the battle loads. Level 3 also keeps the first
            // level's tutorial out of the way.
            TheDataManager::Instance->THE_DATA_PLAYER.SetCURRENT_LEVEL(3);
            if (c.fromBattle) {
                game.EnterBattle();
                game.host.Seconds(1.0);
                Ui().ShowPopup(POP_UP::gameover);
            } else {
                game.host.scene().LoadScene("Menu");
            }
            game.host.Seconds(0.5);
            Ui().LoadScene(c.to);
            game.host.Frames(frame);
            if (c.escape) {
                TapKey(game, engine::KeyCode::Escape);
            } else {
                // The focus stays away for the whole two seconds below, so a battle that loads in
                // that time starts without it and has to pause by itself.
                engine::Window::SetFocus(false);
            }
            game.host.Seconds(2.0);
            engine::Window::SetFocus(true);
            // Everything expected follows from this: in a battle the instance exists, the pause is
            // up and time stands at 0; in the menu there is no battle, no pause, and time runs at
            // 1.
            const bool inBattle = c.to == TheUiManager::SCENE::Gameplay && !c.escape;
            EXPECT_EQ(MainCode_Gameplay::Instance != nullptr, inBattle);
            EXPECT_EQ(Ui().isShowing(POP_UP::pause), inBattle);
            EXPECT_EQ(engine::Time::timeScale, inBattle ? 0.0f : 1.0f);
        }
    }
}
