/*
 * Spoils the reply to each of three service exchanges in turn and checks what the game keeps: its
 * weapon, its wallet link, its marketplace link and a readable save. All three tests walk the same
 * table of faults, each reading its own column for the expected end. For every row a new
 * OnlineGame is built with the fault set on one path, and local state is put in place before the
 * exchange so that a loss, a change and no change can be told apart. The last row is the good
 * reply.
 */
#include <gtest/gtest.h>

#include "OnlineGame.h"
#include "data/TheEncryptionManager.h"
#include "data/TheWeaponManager.h"
#include "engine/platform/Files.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/TheUiManager.h"
#include "ui/WalletConnect.h"

using E = TheEnumManager;
using nlohmann::json;

namespace {

/// How an exchange that met a fault ends for the game.
enum class Ends { Failure, Unread, NoData, Applied };

// One row of the table: the fault the service is told to commit and the end it brings to each
// exchange. The ends are separate fields, so a fault may come to affect one exchange differently
// from the others.
struct FaultCase {
    const char* mode;
    Ends account;
    Ends link;
    Ends marketplace;
};

// status 500, a redirect, a reply past the time-out and a reply past the size limit (announced or
// not) are failed exchanges; an HTML or broken body is not read at all; "success: false" is the
// service's own answer.
const FaultCase kFaults[] = {
    {"status500", Ends::Failure, Ends::Failure, Ends::Failure},
    {"redirect", Ends::Failure, Ends::Failure, Ends::Failure},
    {"slow", Ends::Failure, Ends::Failure, Ends::Failure},
    {"huge", Ends::Failure, Ends::Failure, Ends::Failure},
    {"hugeUnannounced", Ends::Failure, Ends::Failure, Ends::Failure},
    {"html", Ends::Unread, Ends::Unread, Ends::Unread},
    {"invalidJson", Ends::Unread, Ends::Unread, Ends::Unread},
    {"notSuccess", Ends::NoData, Ends::NoData, Ends::NoData},
    {"", Ends::Applied, Ends::Applied, Ends::Applied},
};

// Builds an account that owns WEAPON 13 at proficiency 3, a level the tests never set locally, so
// it shows that a reply was applied. The fault is tied to a single path: "getAccountInfo" becomes
// "/api/v1/getAccountInfo".
json FaultyFixture(const char* path, const char* mode) {
    json fixture = AccountFixture({{"weapons", {{{"name", "WEAPON 13"}, {"proficiency", 3}}}}});
    fixture["faults"] = {{std::string("/api/v1/") + path, mode}};
    return fixture;
}

WeaponData& Weapon13() { return *TheWeaponManager::Instance->GetWeapon(E::WEAPON::weapon_13); }

/// The save file still decrypts to a whole player record.
void ExpectSaveIntact() {
    const auto text = engine::ReadWholeFile(TheDataManager::Instance->PATH_OF_PLAYER_DATA_XML);
    // A failed ASSERT leaves just this helper, so the calling loop still goes on to the next
    // fault.
    ASSERT_TRUE(text);
    const auto xml = TheEncryptionManager::DecryptData(*text);
    ASSERT_TRUE(xml);
    // A record that was cut short would lack its closing tag.
    EXPECT_NE(xml->find("</ThePlayerData>"), std::string::npos);
}

TEST(AccountFaults, AccountQueryEndsAsEachFaultSays) {
    for (const FaultCase& fault : kFaults) {
        // All faults pass through the same lines, so the mode is added to each failure message.
        SCOPED_TRACE(fault.mode);
        OnlineGame game(FaultyFixture("getAccountInfo", fault.mode));
        game.Start();
        game.Link("acc-7");
        Weapon13().SetACTIVED(true);
        // Level 1 stands for "left alone": the reply would bring 3 and a loss gives 0.
        Weapon13().proficiencyLevel = 1;
        game.api().getAccountInfo();
        EXPECT_TRUE(game.Settle());
        // In this exchange a failure takes the weapon away, while an unread reply and the
        // service's own refusal leave it.
        const bool owned = fault.account != Ends::Failure;
        EXPECT_EQ(Weapon13().ACTIVED(), owned);
        // Traced by row: "status500" ends at 0, "html" and "notSuccess" stay at 1, and the good
        // reply gives 3.
        EXPECT_EQ(Weapon13().proficiencyLevel, fault.account == Ends::Applied ? 3 : owned ? 1 : 0);
        EXPECT_EQ(game.host.LogContains("No data"), fault.account == Ends::NoData);
        EXPECT_EQ(engine::PlayerPrefs::GetString("Wallet"), "acc-7");
        game.host.Frames(5);
        ExpectSaveIntact();
    }
}

TEST(AccountFaults, WalletLinkEndsAsEachFaultSays) {
    for (const FaultCase& fault : kFaults) {
        SCOPED_TRACE(fault.mode);
        OnlineGame game(FaultyFixture("walletConnectTest", fault.mode));
        game.Start();
        // The popup has to be up before its Instance is used below.
        TheUiManager::Instance->ShowPopup(TheUiManager::POP_UP::connect_wallet);
        game.host.Seconds(0.2);
        // Owned beforehand so that a loss can be seen. Here it is the refusal that costs the
        // weapon, whereas in the account query it is the failed exchange.
        Weapon13().SetACTIVED(true);
        WalletConnect& popup = *WalletConnect::Instance;
        popup.WalletAddress->SetText("CODE-7");
        popup.Save();
        EXPECT_TRUE(game.Settle());
        // Settled a second time because a good link is followed by a sync of its own.
        EXPECT_TRUE(game.Settle());
        const std::string error = popup.errorMsg->text;
        const bool linked = fault.link == Ends::Applied;
        EXPECT_EQ(engine::PlayerPrefs::GetString("Wallet"), linked ? "acc-7" : "");
        // A failure and a refusal show the same message; an unread reply leaves it empty, just as
        // a good one does.
        EXPECT_EQ(error, fault.link == Ends::Failure || fault.link == Ends::NoData ? "Network Error" : "");
        // A refusal takes the NFT items away; a failed or unread reply changes nothing; a link syncs.
        EXPECT_EQ(Weapon13().ACTIVED(), fault.link != Ends::NoData);
        ExpectSaveIntact();
    }
}

TEST(AccountFaults, MarketplaceLinkIsStoredOnlyFromAGoodReply) {
    for (const FaultCase& fault : kFaults) {
        SCOPED_TRACE(fault.mode);
        OnlineGame game(FaultyFixture("getMarketplaceLink", fault.mode));
        // Stored before Start, because Start itself sends the marketplace query. The old link must
        // survive every end but Applied.
        engine::PlayerPrefs::SetString("MarketplaceLink", "https://old.example/market");
        game.Start();
        const bool stored = fault.marketplace == Ends::Applied;
        EXPECT_EQ(engine::PlayerPrefs::GetString("MarketplaceLink"),
                  stored ? "https://market.example/arcfall" : "https://old.example/market");
        ExpectSaveIntact();
    }
}

}  // namespace
