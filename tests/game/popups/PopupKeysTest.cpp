/*
 * Opens popups in the menu and in battle and compares the buttons FocusNavigator can reach with
 * the popup's own. The shared check runs both ways: a reachable button must have the popup as an
 * ancestor, and a live button under the popup must be in the reachable list. Each test starts a
 * game, brings up its scene, shows a popup and lets simulated time pass before checking, so that
 * opening and closing have settled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../flow/BattleHost.h"
#include "engine/ui/Button.h"
#include "data/TheDataManager.h"
#include "engine/ui/FocusNavigator.h"
#include "ui/Rate.h"
#include "ui/Victory.h"
#include "ui/TheUiManager.h"

using POP_UP = TheUiManager::POP_UP;

namespace {

bool Inside(const engine::Button& button, const engine::GameObject* root);

void ExpectKeysReachOnlyThePopup(GameInstall& game, POP_UP which) {
    const engine::GameObject* popup = TheUiManager::Instance->LIST_POP_UP[size_t(which)].objPopup.get();
    auto& nav = game.host.scene().GetService<engine::FocusNavigator>();
    const std::vector<engine::Button*> reachable = nav.Reachable();
    // An empty list would slip through the loop below without testing anything.
    EXPECT_FALSE(reachable.empty());
    for (const engine::Button* button : reachable) {
        EXPECT_TRUE(Inside(*button, popup)) << button->gameObject().name << " lies behind the popup";
    }
    for (const engine::Button* button : popup->GetComponentsInChildren<engine::Button>()) {
        // Disabled or hidden buttons are no target for the keys, so only the live ones have to be
        // in the list.
        if (!button->interactable() || !button->isActiveAndEnabled()) continue;
        EXPECT_TRUE(std::find(reachable.begin(), reachable.end(), button) != reachable.end())
            << button->gameObject().name << " cannot be reached";
    }
}

bool Inside(const engine::Button& button, const engine::GameObject* root) {
    // Climbs from the button's own transform through its parents, so a button sitting on the root
    // itself counts as inside.
    for (const engine::Transform* t = &button.transform(); t; t = t->parent()) {
        if (&t->gameObject() == root) return true;
    }
    return false;
}

}  // namespace

// A keyboard player must reach every live button of an open popup, and nothing behind it.
TEST(PopupKeys, EveryButtonOfEachMenuPopupIsReachableAndNothingBehindIt) {
    for (const POP_UP which : {POP_UP::setting, POP_UP::note, POP_UP::about_us, POP_UP::shop, POP_UP::rate,
                               POP_UP::video_reward, POP_UP::connect_wallet}) {
        SCOPED_TRACE(std::string(TheUiManager::NameOf(which)));
        // A new game for each popup, so that no focus or open popup carries over from the round
        // before.
        GameInstall game;
        game.host.scene().LoadScene("Menu");
        game.host.Seconds(0.5);
        TheUiManager& ui = *TheUiManager::Instance;
        // Starts from no open popup and gives the closing half a second before the next one is
        // shown.
        ui.HideAll();
        game.host.Seconds(0.5);
        ui.ShowPopup(which);
        game.host.Seconds(1.0);
        ExpectKeysReachOnlyThePopup(game, which);
    }
}

TEST(PopupKeys, EachBattlePopupAndWhatThePauseOpensOverItKeepTheKeysToThemselves) {
    for (const POP_UP which : {POP_UP::pause, POP_UP::victory, POP_UP::gameover, POP_UP::tutorial}) {
        SCOPED_TRACE(std::string(TheUiManager::NameOf(which)));
        GameInstall game;
        game.EnterBattle();
        game.host.Seconds(1.0);
        TheUiManager::Instance->ShowPopup(which);
        game.host.Seconds(1.0);
        ExpectKeysReachOnlyThePopup(game, which);
        if (which != POP_UP::pause) continue;
        // What the pause popup opens stacks over it, and the topmost takes the keys.
        for (const POP_UP over : {POP_UP::tutorial, POP_UP::setting, POP_UP::about_us}) {
            TheUiManager::Instance->ShowPopup(over);
            game.host.Seconds(1.0);
            ExpectKeysReachOnlyThePopup(game, over);
            // Only the tutorial is hidden again. The settings stay up, so the last round checks
            // about_us as the third layer, over the settings and the pause.
            if (over == POP_UP::tutorial) TheUiManager::Instance->HidePopup(over);
        }
    }
}

TEST(PopupKeys, TheRatingOverATenthVictoryHoldsTheKeysAndGivesThemBackWhenDeclined) {
    GameInstall game;
    // Level 9 is one of the values at which a victory asks for a rating; level 10, for example, is
    // not.
    TheDataManager::Instance->THE_DATA_PLAYER.SetCURRENT_LEVEL(9);
    game.EnterBattle();
    game.host.Seconds(1.0);
    TheUiManager& ui = *TheUiManager::Instance;
    ui.ShowPopup(POP_UP::victory);
    // The rating waits for the victory's count to end, so the wait has to outlast it.
    game.host.Seconds(6.0);
    ASSERT_TRUE(ui.isShowing(POP_UP::rate));
    ExpectKeysReachOnlyThePopup(game, POP_UP::rate);
    auto& rate = *ui.LIST_POP_UP[size_t(POP_UP::rate)].objPopup->GetComponent<Rate>();
    rate.buNot->onClick.Invoke();
    game.host.Seconds(1.0);
    EXPECT_FALSE(ui.isShowing(POP_UP::rate));
    ASSERT_TRUE(ui.isShowing(POP_UP::victory));
    // The victory was open underneath all along; closing the rating must make its buttons
    // reachable again.
    ExpectKeysReachOnlyThePopup(game, POP_UP::victory);
}
