/*
 * Checks the banner that announces a level and the pages of the tutorial popup, both in a running
 * headless battle. Mode and level go into the player data first, entering the battle then builds
 * the banner from them, and the test reads its text, colour and visibility before and after its
 * showing time. The tutorial is driven by invoking its buttons' click events directly, without
 * going through the pointer.
 */
#include <gtest/gtest.h>

#include "BattleHost.h"
#include "battle/flow/LevelBanner.h"
#include "battle/flow/MainCode_Gameplay.h"
#include "data/TheDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/Tutorial.h"

using MODE = TheEnumManager::GAME_MODE;
using POP_UP = TheUiManager::POP_UP;

TEST(LevelBanner, NamesTheLevelInItsModesColourForAMomentAndANightmareBattleIsTinted) {
    EXPECT_EQ(LevelBanner::Title(7, "The Sergeant"), "LEVEL 7 \u00b7 The Sergeant");
    // An empty name drops the separator too, so no dot is left hanging at the end.
    EXPECT_EQ(LevelBanner::Title(31, ""), "LEVEL 31");
    struct Case {
        MODE mode;
        int level;
        const char* title;
        bool tinted;
    };
    // Level 7's file names it; past the last named level the campaign plays the random level,
    // whose name is the nightmare mode's.
    for (const Case c : {Case{MODE::campain, 7, "LEVEL 7 \u00b7 Hold the Line", false}, Case{MODE::campain, 31, "LEVEL 31", false},
                         Case{MODE::nightmare, 12, "LEVEL 12 \u00b7 Nightmare", true}}) {
        SCOPED_TRACE(c.title);
        GameInstall game;
        ThePlayerData& player = TheDataManager::Instance->THE_DATA_PLAYER;
        // Mode and level have to be set before EnterBattle, which loads the scene that uses them.
        player.eGAME_MODE = c.mode;
        player.SetCURRENT_LEVEL(c.level);
        game.EnterBattle();
        LevelBanner& banner = *MainCode_Gameplay::Instance->m_LevelBanner;
        // EnterBattle runs just two frames after loading, so the band is still within its showing
        // time.
        ASSERT_TRUE(banner.imaBand->gameObject().activeSelf());
        EXPECT_EQ(banner.txtTitle->text, c.title);
        EXPECT_EQ(banner.txtTitle->color, c.mode == MODE::nightmare ? banner.colorNightmare : banner.colorCampaign);
        EXPECT_EQ(banner.objNightmareTint->activeSelf(), c.tinted);
        // The extra tenth of a second, about six frames, keeps the check clear of the exact moment
        // of hiding.
        game.host.Seconds(banner.fShowSeconds + 0.1);
        EXPECT_FALSE(banner.imaBand->gameObject().activeSelf());
        EXPECT_EQ(banner.objNightmareTint->activeSelf(), c.tinted) << "the tint lasts the battle";
    }
}

TEST(Tutorial, TurnsToTheKeysPageAndBackAndOpensOnTheFirstPageEveryTime) {
    GameInstall game;
    game.EnterBattle();
    TheUiManager& ui = *TheUiManager::Instance;
    ui.ShowPopup(POP_UP::tutorial);
    game.host.Frames(1);
    // This reference is used again after closing and reopening, so the test relies on the popup
    // being hidden and not destroyed.
    Tutorial& tutorial = *ui.LIST_POP_UP[size_t(POP_UP::tutorial)].objPopup->GetComponent<Tutorial>();
    EXPECT_EQ(tutorial.page(), 1);
    EXPECT_TRUE(tutorial.objPage1->activeSelf());
    EXPECT_FALSE(tutorial.objPage2->activeSelf());
    EXPECT_EQ(tutorial.txtPage->text, "MORE");
    tutorial.buPage->onClick.Invoke();
    EXPECT_FALSE(tutorial.objPage1->activeSelf());
    EXPECT_TRUE(tutorial.objPage2->activeSelf());
    EXPECT_EQ(tutorial.txtPage->text, "BACK");
    tutorial.buClose->onClick.Invoke();
    EXPECT_FALSE(ui.isShowing(POP_UP::tutorial));
    ui.ShowPopup(POP_UP::tutorial);
    game.host.Frames(1);
    EXPECT_EQ(tutorial.page(), 1);
    // Two clicks without a frame between them go to the second page and back, so a click must take
    // effect at once.
    tutorial.buPage->onClick.Invoke();
    tutorial.buPage->onClick.Invoke();
    EXPECT_TRUE(tutorial.objPage1->activeSelf());
}
