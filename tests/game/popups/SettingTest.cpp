/*
 * Exercises the settings popup: its switches, its links, its quit and reset questions and its
 * place over the menu and the pause. Effects are followed past the captions into the sound and
 * music managers, the stored preferences and the save file. A restart is played by ending one
 * fixture and starting another over the settings text it left. A press runs one frame, and longer
 * waits stand where a scene change or a delayed write has to be over.
 */
#include <gtest/gtest.h>

#include "../GameTestSupport.h"
#include "PopupGame.h"
#include "battle/flow/MusicManager.h"
#include "battle/flow/TheLevel.h"
#include "battle/flow/TheSoundManager.h"
#include "data/StoredNames.h"
#include "data/TheWeaponManager.h"
#include "engine/core/Time.h"
#include "engine/core/Scene.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/GemBoard.h"
#include "ui/MainCode_Menu.h"
#include "ui/Pause.h"
#include "ui/Setting.h"

using POP_UP = TheUiManager::POP_UP;
using engine::PlayerPrefs;

namespace {

// Adds the settings popup to the fixture. Its one-argument Press hides the base template, so a
// button of another popup has to be pressed through PopupGame::Press by name.
struct SettingGame : PopupGame {
    using PopupGame::PopupGame;
    Setting& setting() { return popup<Setting>(POP_UP::setting); }
    void Press(const engine::Ref<engine::Button>& button) { PopupGame::Press(setting(), button); }
    void OpenMenu() {
        host.scene().LoadScene("Menu");
        host.Seconds(0.3);
    }
};

std::string Caption(const engine::Ref<engine::Button>& button) {
    return button->gameObject().GetComponentInChildren<engine::Text>(true)->text;
}

// The tint of the image on the button itself; a switch that is on is white, one that is off has
// another colour.
engine::Color Picture(const engine::Ref<engine::Button>& button) {
    return button->gameObject().GetComponent<engine::Image>()->color;
}

// Always in the order music, sound, fullscreen, which the expected lists follow.
std::vector<std::string> Switches(Setting& setting) {
    return {Caption(setting.buMusic), Caption(setting.buSound), Caption(setting.buFullscreen)};
}

/// The record in the save file, read as the next start would.
ThePlayerData SavedRecord(const PopupGame& game) {
    std::string error;
    const auto record = ReadSavedRecord(game.SavePath(), &error);
    EXPECT_TRUE(record) << error;
    // A failed read has already marked the test as failed; the default record only lets the caller
    // go on.
    return record.value_or(ThePlayerData());
}

}  // namespace

TEST(SettingsPopup, SwitchesShowTheirStateAndHoldAcrossARestart) {
    // Lives outside the block, so that the first game's settings text outlasts that game and can
    // be handed to the second.
    std::string settings;
    {
        SettingGame game;
        game.Show(POP_UP::setting);
        Setting& setting = game.setting();
        EXPECT_EQ(Switches(setting), (std::vector<std::string>{"MUSIC ON", "SOUND ON", "FULLSCREEN OFF"}));
        EXPECT_EQ(Picture(setting.buMusic), engine::Color::white());
        game.Press(setting.buMusic);
        game.Press(setting.buSound);
        game.Press(setting.buFullscreen);
        EXPECT_EQ(Switches(setting), (std::vector<std::string>{"MUSIC OFF", "SOUND OFF", "FULLSCREEN ON"}));
        EXPECT_NE(Picture(setting.buSound), engine::Color::white());
        EXPECT_TRUE(MusicManager::Instance->Mute());
        EXPECT_TRUE(TheSoundManager::Instance->Mute());
        EXPECT_TRUE(engine::Application::IsFullscreen());
        // Read from the file while the game still runs, so the switches must have been stored by
        // now and not only at exit.
        settings = game.SettingsText();
    }
    // The fixture's destructor switched fullscreen off, so finding it on below can only come from
    // the settings text.
    ASSERT_FALSE(engine::Application::IsFullscreen());
    SettingGame game(settings);
    // Applied at start, before anyone opens the settings.
    EXPECT_TRUE(MusicManager::Instance->Mute());
    EXPECT_TRUE(TheSoundManager::Instance->Mute());
    EXPECT_TRUE(engine::Application::IsFullscreen());
    game.Show(POP_UP::setting);
    Setting& setting = game.setting();
    EXPECT_EQ(Switches(setting), (std::vector<std::string>{"MUSIC OFF", "SOUND OFF", "FULLSCREEN ON"}));
    // Two presses take the music to on and back to off, so a switch restored from the file has to
    // flip both ways.
    for (int i = 0; i < 2; ++i) game.Press(setting.buMusic);
    game.Press(setting.buFullscreen);
    EXPECT_EQ(Switches(setting), (std::vector<std::string>{"MUSIC OFF", "SOUND OFF", "FULLSCREEN OFF"}));
    game.Press(setting.buMusic);
    EXPECT_EQ(Caption(setting.buMusic), "MUSIC ON");
    // Unloaded first, so that the reads below test what was stored and not values kept in memory.
    PlayerPrefs::Unload();
    // Music was pressed a third time and ends on, sound is still off from the first run, and
    // fullscreen was switched off in this one.
    EXPECT_EQ(PlayerPrefs::GetString("Music"), "on");
    EXPECT_EQ(PlayerPrefs::GetString("Sound"), "off");
    EXPECT_EQ(PlayerPrefs::GetString(StoredNames::kFullscreen), "off");
}

TEST(SettingsPopup, EachButtonDoesItsOneThing) {
    SettingGame game;
    const InfoGame& info = TheDataManager::Instance->GAME_INFO;
    game.Show(POP_UP::setting);
    Setting& setting = game.setting();
    game.Press(setting.buFacebook);
    game.Press(setting.buLikeUs);
    game.Press(setting.buMoregame);
    game.Press(setting.buReport);
    // The links come in the order of the presses. The report opens a mail link built from the
    // address, not the bare address.
    EXPECT_EQ(game.opened, (std::vector<std::string>{info.strFacebook, info.strLinkLike, info.strLinkMoreGame,
                                                     TheUiManager::ReportEmailLink(info.strEmailReport)}));
    game.Press(setting.buAbout);
    EXPECT_TRUE(game.ui().isShowing(POP_UP::about_us));
    EXPECT_TRUE(game.ui().isShowing(POP_UP::setting));
    // Closed by hand, because the check after Back asks whether any popup is still showing.
    game.ui().HidePopup(POP_UP::about_us);
    game.Press(setting.buBack);
    EXPECT_FALSE(game.ui().isShowing());

    game.Show(POP_UP::setting);
    // QUIT asks first, as Esc at the menu does; STAY keeps the game and the settings.
    game.Press(setting.buExit);
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    ASSERT_TRUE(setting.objConfirmQuit->activeSelf());
    EXPECT_EQ(setting.txtConfirmQuit->text, "Quit the game?");
    game.Press(setting.buQuitNo);
    EXPECT_FALSE(setting.objConfirmQuit->activeSelf());
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    EXPECT_TRUE(game.ui().isShowing(POP_UP::setting));
    game.Press(setting.buExit);
    game.Press(setting.buQuitYes);
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    // The request is a flag of the whole application and would otherwise stay set for the rest of
    // this test and beyond.
    engine::Application::ClearQuitRequest();
    game.Press(setting.buMenu);
    // The menu button starts a scene change, which needs more than the one frame a press runs.
    game.host.Seconds(1.0);
    EXPECT_EQ(game.host.scene().name(), "Menu");
    EXPECT_FALSE(game.ui().isShowing());
}

TEST(SettingsPopup, ResetErasesTheSaveAndSettingsOnlyAfterTheQuestionIsAnsweredYes) {
    SettingGame game;
    // Leaves traces a reset has to remove: level 12, which must come back as 1, and 5000 coins.
    game.player().SetCURRENT_LEVEL(12);
    game.player().iCoin = 5000;
    TheDataManager::Instance->SaveDataPlayer();
    // A key that belongs to none of the switches, to show that the reset clears more than the
    // popup's own entries.
    PlayerPrefs::SetString("MarketplaceLink", "https://market.example.com/");
    game.OpenMenu();
    game.Show(POP_UP::setting);
    Setting& setting = game.setting();
    game.Press(setting.buMusic);
    game.Press(setting.buFullscreen);
    // Taken after the switches were pressed, so that anything they write is already in it.
    const std::string saveBefore = engine::ReadWholeFile(game.SavePath()).value_or("");

    // Asking, and then saying no, erases nothing.
    EXPECT_FALSE(setting.objConfirmReset->activeSelf());
    game.Press(setting.buReset);
    EXPECT_TRUE(setting.objConfirmReset->activeSelf());
    EXPECT_EQ(setting.txtConfirmReset->text, "Erase all progress? This cannot be undone.");
    game.Press(setting.buResetNo);
    EXPECT_FALSE(setting.objConfirmReset->activeSelf());
    // Gives a delayed write time to happen before the file is compared with the copy.
    game.host.Seconds(0.5);
    EXPECT_EQ(engine::ReadWholeFile(game.SavePath()).value_or(""), saveBefore);
    EXPECT_EQ(game.player().iCoin, 5000);
    EXPECT_TRUE(PlayerPrefs::HasKey("MarketplaceLink"));
    // Closing the settings forgets the question.
    game.Press(setting.buReset);
    game.Press(setting.buBack);
    game.Show(POP_UP::setting);
    EXPECT_FALSE(setting.objConfirmReset->activeSelf());

    game.Press(setting.buReset);
    game.Press(setting.buResetYes);
    game.host.Seconds(1.0);
    // A default-built record serves as the reference, so the test does not repeat the starting
    // number of coins.
    const ThePlayerData fresh;
    const ThePlayerData saved = SavedRecord(game);
    EXPECT_EQ(saved.iCoin, fresh.iCoin);
    EXPECT_EQ(saved.CURRENT_LEVEL(), 1);
    // The record in memory has to be fresh as well as the file, or the next save would bring the
    // old progress back.
    EXPECT_EQ(game.player().iCoin, fresh.iCoin);
    // The supports have their starting stock again.
    for (const auto& support : TheWeaponManager::Instance->LIST_SUPPORT) {
        // The starting stock is the iDefaultValue of each support, and the record needs an entry
        // for every one, so a missing entry stops the test before it is read.
        const auto* stock = saved.GetSupport(support._supportData.eSupport);
        ASSERT_NE(stock, nullptr);
        EXPECT_EQ(stock->iValue, support._supportData.iDefaultValue);
    }
    PlayerPrefs::Unload();
    EXPECT_FALSE(PlayerPrefs::HasKey("MarketplaceLink"));
    // Tested as "not off" because after a reset the key may be absent just as well as hold "on".
    // The same goes for fullscreen and "not on".
    EXPECT_NE(PlayerPrefs::GetString("Music"), "off");
    EXPECT_NE(PlayerPrefs::GetString(StoredNames::kFullscreen), "on");
    // The running game must follow at once, not only at the next start.
    EXPECT_FALSE(MusicManager::Instance->Mute());
    EXPECT_FALSE(engine::Application::IsFullscreen());

    EXPECT_EQ(game.host.scene().name(), "Menu");
    EXPECT_FALSE(game.ui().isShowing());
    MainCode_Menu& menu = *MainCode_Menu::Instance;
    // The menu's label runs one below the record: a fresh record at level 1 reads as "LEVEL 0".
    EXPECT_EQ(menu.txtCampaint_CurrentLevel->text, "LEVEL 0");
    EXPECT_EQ(menu.txtCampaint_HighScore->text, "BEST 0");
    const auto* coins = game.host.scene().Find("GemBoard");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->GetComponent<GemBoard>()->txtValue->text, std::to_string(fresh.iCoin));
}

TEST(SettingsPopup, TheMenuAndThePauseOpenItOnTop) {
    SettingGame game;
    game.OpenMenu();
    MainCode_Menu& menu = *MainCode_Menu::Instance;
    // No frame is run after this, so the settings have to be showing as soon as SetButton returns.
    menu.SetButton(*menu.buSetting);
    EXPECT_TRUE(game.ui().isShowing(POP_UP::setting));
    game.ui().HidePopup(POP_UP::setting);

    game.player().SetCURRENT_LEVEL(3);
    game.host.scene().LoadScene("Gameplay");
    game.host.Seconds(0.5);
    game.Show(POP_UP::pause);
    Pause& pause = game.popup<Pause>(POP_UP::pause);
    game.PopupGame::Press(pause, pause.buSetting);
    EXPECT_TRUE(game.ui().isShowing(POP_UP::setting));
    EXPECT_TRUE(game.ui().isShowing(POP_UP::pause));
    const auto& entries = game.ui().LIST_POP_UP;
    // The higher sibling index is what puts the settings in front of the pause.
    EXPECT_GT(entries[size_t(POP_UP::setting)].objPopup->transform.GetSiblingIndex(),
              entries[size_t(POP_UP::pause)].objPopup->transform.GetSiblingIndex());
    game.Press(game.setting().buBack);
    EXPECT_TRUE(game.ui().isShowing());
    // Closing the settings must leave the time stopped, or the battle would run on beneath the
    // pause.
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
}
