/*
 * Drives the wallet popup through linking, refusal, an unreachable service and disconnecting. Each
 * test types into the popup and presses its connect button, waits for the exchanges to end, and
 * checks the stored account, the labels, the menu's note and the NFT weapon. The same button links
 * while no account is stored and disconnects while one is, so the order of presses decides what a
 * press does.
 */
#include <gtest/gtest.h>

#include "OnlineGame.h"
#include "data/TheWeaponManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/MainCode_Menu.h"
#include "ui/TheUiManager.h"
#include "ui/WalletConnect.h"

using E = TheEnumManager;

namespace {

/// The menu with the wallet popup open, as a player reaches it.
struct WalletPopupGame : OnlineGame {
    // The menu scene is requested before Start, so its first queries have ended before the popup
    // opens. The waits give the scene and the popup time to set themselves up before their members
    // are used.
    explicit WalletPopupGame(const nlohmann::json& fixture = AccountFixture()) : OnlineGame(fixture) {
        host.scene().LoadScene("Menu");
        Start();
        host.Seconds(0.2);
        TheUiManager::Instance->ShowPopup(TheUiManager::POP_UP::connect_wallet);
        host.Seconds(0.2);
    }
    WalletConnect& popup() { return *WalletConnect::Instance; }
    // An empty string leaves the field as it is. Press("") is therefore a bare click: it
    // disconnects a linked account and does nothing for an unlinked one.
    void Press(const std::string& typed) {
        if (!typed.empty()) popup().WalletAddress->SetText(typed);
        popup().buCncctWal->onClick.Invoke();
        EXPECT_TRUE(Settle());
    }
    std::string error() { return popup().errorMsg->text; }
    engine::Text& label() { return *popup().buCncctWal->gameObject().GetComponentInChildren<engine::Text>(true); }
    bool menuNoteShows() { return MainCode_Menu::Instance->buConnectWallet->transform().Find("Note")->gameObject().activeSelf(); }
    WeaponData& weapon13() { return *TheWeaponManager::Instance->GetWeapon(E::WEAPON::weapon_13); }
};

TEST(WalletLink, AcceptedCodeStoresTheAccountSyncsAndShowsTheLinkWithoutLoggingCodeOrId) {
    WalletPopupGame game(AccountFixture({{"weapons", {{{"id", "n1"}, {"name", "WEAPON 13"}, {"proficiency", 2}}}}}));
    EXPECT_TRUE(game.menuNoteShows());
    EXPECT_EQ(game.label().text, "Connect");
    game.Press("CODE-7");

    EXPECT_EQ(engine::PlayerPrefs::GetString("Wallet"), "acc-7");
    EXPECT_FALSE(game.menuNoteShows());
    EXPECT_EQ(game.sim.CountRequests("/api/v1/getAccountInfo"), 1);
    EXPECT_TRUE(game.weapon13().ACTIVED());
    EXPECT_EQ(game.weapon13().proficiencyLevel, 2);
    // The popup stays open and shows the link by its next SetUp.
    game.host.Seconds(1.1);
    EXPECT_EQ(game.label().text, "Disconnect");
    EXPECT_EQ(game.label().fontSize, 32);
    EXPECT_EQ(game.popup().WalletAddress->text(), "Wallet linked");
    EXPECT_TRUE(game.popup().WalletAddress->readOnly);
    EXPECT_TRUE(TheUiManager::Instance->isShowing(TheUiManager::POP_UP::connect_wallet));

    EXPECT_TRUE(game.host.LogContains("wallllleeeeeee"));
    EXPECT_TRUE(game.host.LogContains("wallet link accepted"));
    // The code and the account id must not appear anywhere in the log, not even as part of a
    // longer line.
    for (const char* secret : {"CODE-7", "acc-7", "ann"}) EXPECT_EQ(game.host.LogCount(secret), 0) << secret;
}

TEST(WalletLink, RefusedCodeShowsTheServiceMessageAndTakesNftItemsAway) {
    WalletPopupGame game;
    // Unlocked by hand, so that losing it is visible. A refusal from the service takes it away,
    // while the unreachable service in the next test leaves it.
    game.weapon13().SetACTIVED(true);
    game.Press("WRONG");
    EXPECT_EQ(game.error(), "Unknown wallet code");
    EXPECT_EQ(engine::PlayerPrefs::GetString("Wallet"), "");
    EXPECT_FALSE(game.weapon13().ACTIVED());
    EXPECT_TRUE(game.menuNoteShows());
    EXPECT_EQ(game.host.LogCount("WRONG"), 0);
}

TEST(WalletLink, UnreachableServiceShowsNetworkErrorAndChangesNothingElse) {
    WalletPopupGame game;
    game.weapon13().SetACTIVED(true);
    // Stopped only after the popup game is built, because the constructor expects a running
    // service.
    game.sim.Stop();
    game.Press("CODE-7");
    EXPECT_EQ(game.error(), "Network Error");
    EXPECT_EQ(engine::PlayerPrefs::GetString("Wallet"), "");
    EXPECT_TRUE(game.weapon13().ACTIVED());
}

TEST(WalletLink, EmptyFieldWhileUnlinkedSendsNothing) {
    WalletPopupGame game;
    // Starting the game has already sent requests, so the count is compared with this one and not
    // with zero.
    const size_t before = game.sim.Requests().size();
    game.Press("");
    EXPECT_EQ(game.sim.Requests().size(), before);
    EXPECT_EQ(game.error(), "");
}

TEST(WalletLink, DisconnectClearsTheLinkAndTakesNftItemsAway) {
    WalletPopupGame game(AccountFixture({{"weapons", {{{"name", "WEAPON 13"}, {"proficiency", 3}}}}}));
    game.Press("CODE-7");
    ASSERT_TRUE(game.weapon13().ACTIVED());
    // Equipped so that the test also sees the disconnect put the default weapon back in use.
    game.weapon13().SetIS_CURRENT(true);
    game.Press("");
    EXPECT_EQ(engine::PlayerPrefs::GetString("Wallet"), "");
    EXPECT_EQ(game.popup().WalletAddress->text(), "");
    EXPECT_FALSE(game.popup().WalletAddress->readOnly);
    EXPECT_EQ(game.label().text, "Connect");
    EXPECT_EQ(game.label().fontSize, 38);
    EXPECT_FALSE(game.weapon13().ACTIVED());
    EXPECT_EQ(game.player().WEAPON_IN_USE, E::WEAPON::weapon_defaul);
    EXPECT_TRUE(game.menuNoteShows());
}

TEST(WalletLink, AReplyAfterTheMenuIsGoneStillLinks) {
    WalletPopupGame game;
    // Press is not used here, because it would wait for the reply before the menu could be left.
    game.popup().WalletAddress->SetText("CODE-7");
    game.popup().buCncctWal->onClick.Invoke();
    TheUiManager::Instance->HidePopup(TheUiManager::POP_UP::connect_wallet);
    game.host.scene().LoadScene("Gameplay");
    // The menu instance must be gone before the final checks, so the link cannot depend on the
    // menu still existing at the end.
    EXPECT_TRUE(game.RunUntil([] { return !MainCode_Menu::Instance; }));
    EXPECT_TRUE(game.Settle());
    EXPECT_EQ(engine::PlayerPrefs::GetString("Wallet"), "acc-7");
}

}  // namespace
