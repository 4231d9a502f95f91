/*
 * Works the menu through queued key and pad input and checks which button holds the focus and what
 * a press does. KeyMenu starts the game and takes the scene's focus navigator; Open loads the
 * menu, and Key, Pad and TabTo then queue input and run frames so that the navigator can react.
 * Open comes first, because the buttons to aim for belong to the screen it returns.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "../flow/BattleHost.h"
#include "battle/flow/MainCode_Gameplay.h"
#include "data/TheDataManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "ui/MainCode_Menu.h"
#include "ui/TheUiManager.h"

using engine::GamepadButton;
using engine::KeyCode;
using MODE = TheEnumManager::GAME_MODE;

namespace {

/// The menu worked from the keyboard or a pad only.
struct KeyMenu {
    GameInstall game;
    engine::FocusNavigator& nav = game.host.scene().GetService<engine::FocusNavigator>();

    MainCode_Menu& Open() {
        game.host.scene().LoadScene("Menu");
        game.host.Seconds(0.2);
        return *MainCode_Menu::Instance;
    }
    // Press and release share one frame here, so this relies on a key counting even when it is
    // down and up between two frames.
    void Key(KeyCode key) {
        engine::Input::QueueKey(key, true);
        engine::Input::QueueKey(key, false);
        game.host.Frames(1);
    }
    // Unlike Key, this gives press and release a frame each, so one call runs two frames.
    void Pad(GamepadButton button) {
        engine::Input::QueueGamepadButton(button, true);
        game.host.Frames(1);
        engine::Input::QueueGamepadButton(button, false);
        game.host.Frames(1);
    }
    /// Tabs round the reachable buttons until the target has the focus; false if it never comes.
    bool TabTo(const engine::Button* target) {
        // After 64 Tabs the loop gives up, so a button outside the tab cycle yields false, not an
        // endless loop. A target already focused costs no key.
        for (int guard = 0; guard < 64 && nav.focused() != target; ++guard) Key(KeyCode::Tab);
        return nav.focused() == target;
    }
};

}  // namespace

TEST(MenuKeys, EachPlayButtonIsReachedAndPressedWithoutThePointer) {
    struct Case {
        MODE mode;
        bool pad;
    };
    for (const Case c : {Case{MODE::campain, false}, Case{MODE::nightmare, true}}) {
        KeyMenu menu;
        MainCode_Menu& screen = menu.Open();
        engine::Button* play = c.mode == MODE::campain ? screen.buPlayMode_Campain.get() : screen.buPlayMode_Nightmare.get();
        ASSERT_TRUE(menu.TabTo(play));
        if (c.pad) {
            menu.Pad(GamepadButton::A);
        } else {
            menu.Key(KeyCode::Return);
        }
        menu.game.host.Seconds(2.0);
        EXPECT_NE(MainCode_Gameplay::Instance, nullptr);
        EXPECT_EQ(TheDataManager::Instance->THE_DATA_PLAYER.eGAME_MODE, c.mode);
    }
}

TEST(MenuKeys, ThePlayButtonsAreNeighboursAndAnOpenPopupKeepsTheFocusToItself) {
    KeyMenu menu;
    MainCode_Menu& screen = menu.Open();
    ASSERT_TRUE(menu.TabTo(screen.buPlayMode_Campain.get()));
    menu.Key(KeyCode::RightArrow);
    EXPECT_EQ(menu.nav.focused(), screen.buPlayMode_Nightmare.get());
    menu.Pad(GamepadButton::DpadLeft);
    EXPECT_EQ(menu.nav.focused(), screen.buPlayMode_Campain.get());

    ASSERT_TRUE(menu.TabTo(screen.buSetting.get()));
    menu.Key(KeyCode::Space);
    ASSERT_TRUE(TheUiManager::Instance->isShowing(TheUiManager::POP_UP::setting));
    menu.game.host.Seconds(0.5);
    const auto reachable = menu.nav.Reachable();
    ASSERT_FALSE(reachable.empty());
    const auto* popup = TheUiManager::Instance->LIST_POP_UP[size_t(TheUiManager::POP_UP::setting)].objPopup.get();
    for (const engine::Button* button : reachable) {
        bool inPopup = false;
        // Climbs from the button to the root; meeting the popup's object anywhere on the way
        // counts as inside.
        for (const engine::Transform* t = &button->transform(); t; t = t->parent()) inPopup |= &t->gameObject() == popup;
        EXPECT_TRUE(inPopup) << button->gameObject().name << " lies behind the popup";
    }
    EXPECT_TRUE(std::find(reachable.begin(), reachable.end(), menu.nav.focused()) != reachable.end());
}
