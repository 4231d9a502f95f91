/*
 * Runs the game against a local account service whose replies carry unfit values: a link with a
 * line break, text too long to store, fields of the wrong type. Each test edits an AccountFixture
 * first, because OnlineGame hands it to the service on construction, then starts the game and
 * checks stored preferences, weapon state and log lines.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "OnlineGame.h"
#include "data/TheWeaponManager.h"
#include "engine/core/OutsideText.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/TheUiManager.h"
#include "ui/WalletConnect.h"

using E = TheEnumManager;
using nlohmann::json;

namespace {

WeaponData& Weapon13() { return *TheWeaponManager::Instance->GetWeapon(E::WEAPON::weapon_13); }

/// Whether some log line begins with text: what a forged line would look like.
bool SomeLineStartsWith(const TestHost& host, std::string_view text) {
    return std::any_of(host.logLines().begin(), host.logLines().end(), [&](const std::string& line) {
        // A line with a raw newline counts whatever text is, since one entry would then print as
        // two.
        return line.find('\n') != std::string::npos || line.starts_with(text);
    });
}

TEST(HostileReplies, AMarketplaceLinkIsLoggedEscapedAndStoredOnlyWhenOfAUsableLength) {
    const struct {
        std::string link;
        // The second link has 18 + 2048 = 2066 characters, over the limit of 2048.
        bool stored;
    } cases[] = {
        {"https://m.example/\nERROR forged\x1b[2J", true},
        {"https://m.example/" + std::string(GameApi::kLongestStoredText, 'p'), false},
    };
    for (const auto& c : cases) {
        json fixture = AccountFixture();
        fixture["marketplaceLink"] = c.link;
        OnlineGame game(fixture);
        // An older link is stored first, so a refused one shows as the old value still being
        // there.
        engine::PlayerPrefs::SetString("MarketplaceLink", "https://old.example/market");
        game.Start();
        EXPECT_EQ(engine::PlayerPrefs::GetString("MarketplaceLink"), c.stored ? c.link : "https://old.example/market");
        EXPECT_TRUE(game.host.LogContains("aaaaaaaa" + engine::LogText(c.link)));
        EXPECT_FALSE(SomeLineStartsWith(game.host, "ERROR forged"));
        EXPECT_EQ(game.host.LogContains("longer than 2048; not stored"), !c.stored);
    }
}

TEST(HostileReplies, AnAccountIdTooLongToStoreRefusesTheLinkAsAFailure) {
    json fixture = AccountFixture();
    fixture["wallets"]["CODE-7"] = std::string(GameApi::kLongestStoredText + 1, 'a');
    OnlineGame game(fixture);
    game.Start();
    TheUiManager::Instance->ShowPopup(TheUiManager::POP_UP::connect_wallet);
    game.host.Seconds(0.2);
    WalletConnect& popup = *WalletConnect::Instance;
    popup.WalletAddress->SetText("CODE-7");
    popup.Save();
    EXPECT_TRUE(game.Settle());
    EXPECT_EQ(engine::PlayerPrefs::GetString("Wallet"), "");
    EXPECT_EQ(popup.errorMsg->text, "Network Error");
    EXPECT_TRUE(game.host.LogContains("The linked account id of 2049 bytes is longer than 2048"));
    // The refused id leaves no link behind, and no account query follows it.
    EXPECT_EQ(game.sim.CountRequests("/api/v1/getAccountInfo"), 0);
}

TEST(HostileReplies, AServiceWithNumericIdsSyncsAndAWronglyTypedProficiencyIsNamedAndChangesNothing) {
    const struct {
        json weapons;
        bool applied;
    } cases[] = {
        {json::array({{{"id", 913}, {"name", "WEAPON 13"}, {"proficiency", 2}}}), true},
        {json::array({{{"id", "w13"}, {"name", "WEAPON 13"}, {"proficiency", "2"}}}), false},
    };
    for (const auto& c : cases) {
        json fixture = AccountFixture({{"weapons", c.weapons}});
        // The username and nfts are of odd types in both cases, yet the first case still applies,
        // so they do not refuse the reply.
        fixture["accounts"]["acc-7"]["username"] = 12;
        fixture["accounts"]["acc-7"]["nfts"] = "none";
        OnlineGame game(fixture);
        game.Start();
        game.Link("acc-7");
        // Locked beforehand, so that ACTIVED can only come from the reply being applied.
        Weapon13().SetACTIVED(false);
        game.api().getAccountInfo();
        EXPECT_TRUE(game.Settle());
        EXPECT_EQ(Weapon13().ACTIVED(), c.applied) << c.weapons;
        EXPECT_EQ(Weapon13().proficiencyLevel, c.applied ? 2 : 0);
        EXPECT_EQ(game.host.LogContains("account reply is not usable: data.weapons[0].proficiency is not a 32-bit whole number"),
                  !c.applied);
    }
}

}  // namespace
