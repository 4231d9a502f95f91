/*
 * Checks how an account reply turns into unlocked items, proficiency and equipped gear, and how
 * often the game asks for one. The tests describe the account's lists in a fixture, set up catalog
 * records by hand, run a sync and read the same records back. A query needs a stored account in
 * the "Wallet" preference and half a second since the last one, so the tests advance the game's
 * clock between queries that must both be sent.
 */
#include <gtest/gtest.h>

#include "OnlineGame.h"
#include "battle/combat/CharacterData.h"
#include "data/TheWeaponManager.h"
#include "engine/ui/Button.h"
#include "ui/MainCode_Menu.h"

using E = TheEnumManager;
using nlohmann::json;

namespace {

json Nft(const char* name, int proficiency) { return {{"id", name}, {"name", name}, {"proficiency", proficiency}}; }

/// A linked game whose account holds these NFT lists; Sync asks for them once.
struct SyncGame : OnlineGame {
    // The account is linked after Start by writing the preference directly, so no wallet code is
    // exchanged.
    explicit SyncGame(const json& lists) : OnlineGame(AccountFixture(lists)) {
        Start();
        Link("acc-7");
    }
    // Waits out the query gate first. Without that, a second Sync soon after the first would send
    // nothing, and the checks after it would read the old state.
    void Sync() {
        host.Seconds(ApiManager::kQueryGateSeconds);
        api().getAccountInfo();
        EXPECT_TRUE(Settle());
    }
    TheWeaponManager& catalog() { return *TheWeaponManager::Instance; }
    WeaponData& weapon(E::WEAPON w) { return *catalog().GetWeapon(w); }
    HatData& hat(E::HAT h) { return *catalog().GetHat(h); }
};

TEST(NftSync, MatchesOnlyByTheTableNameExactlyAndInItsOwnArray) {
    // The near misses are a name in lower case, a name with a trailing blank, and HELMET 3 placed
    // among the weapons and shields. None of them unlocks an item, not even weapon_3 or shield_3,
    // which share its number.
    SyncGame game(json{{"weapons", {Nft("WEAPON 13", 2), Nft("weapon 6", 1), Nft("WEAPON 9 ", 1), Nft("HELMET 3", 1)}},
                   {"shields", {Nft("HELMET 3", 1)}},
                   {"helmets", {Nft("HELMET 5", 1), Nft("HELMET 5", 3)}},
                   {"armours", {Nft("ARMOR 2", 1)}}});
    game.Sync();
    EXPECT_TRUE(game.weapon(E::WEAPON::weapon_13).ACTIVED());
    EXPECT_EQ(game.weapon(E::WEAPON::weapon_13).proficiencyLevel, 2);
    for (E::WEAPON unmatched : {E::WEAPON::weapon_6, E::WEAPON::weapon_9, E::WEAPON::weapon_3}) {
        EXPECT_FALSE(game.weapon(unmatched).ACTIVED()) << int(unmatched);
    }
    EXPECT_FALSE(game.hat(E::HAT::hat_3).ACTIVED());
    // The later of two entries of one name gives the proficiency.
    EXPECT_TRUE(game.hat(E::HAT::hat_5).ACTIVED());
    EXPECT_EQ(game.hat(E::HAT::hat_5).proficiencyLevel, 3);
    EXPECT_TRUE(game.catalog().GetArmor(E::ARMOR::armor_2)->ACTIVED());
    EXPECT_FALSE(game.catalog().GetShield(E::SHIELD::shield_3)->ACTIVED());
}

TEST(NftSync, AnEquippedItemStillLockedAtItsProficiencyFallsBack) {
    for (const int proficiency : {2, 3}) {
        SyncGame game(json{{"weapons", {Nft("WEAPON 13", proficiency)}}});
        game.weapon(E::WEAPON::weapon_13).SetACTIVED(true);
        // Equipped by hand before the sync, so the test sees whether the sync leaves it in use.
        game.weapon(E::WEAPON::weapon_13).SetIS_CURRENT(true);
        game.Sync();
        // weapon_13 needs level 120: 40 at proficiency 2, none from 3 on; a fresh player has done none.
        const E::WEAPON expected = proficiency == 2 ? E::WEAPON::weapon_defaul : E::WEAPON::weapon_13;
        EXPECT_EQ(game.player().WEAPON_IN_USE, expected) << proficiency;
        // The weapon stays unlocked in both rounds. At proficiency 2 it is only taken out of use,
        // because its level requirement is not met.
        EXPECT_TRUE(game.weapon(E::WEAPON::weapon_13).ACTIVED());
    }
}

TEST(NftSync, UnlistedEquippedItemsFallBackWeaponsLoseProficiencyHatsKeepIt) {
    SyncGame game(json{{"weapons", json::array()}});
    game.weapon(E::WEAPON::weapon_13).SetACTIVED(true);
    // Weapon and hat both start at proficiency 3, so a reset can be told from a kept value: the
    // weapon ends at 0 and the hat still at 3.
    game.weapon(E::WEAPON::weapon_13).proficiencyLevel = 3;
    game.weapon(E::WEAPON::weapon_13).SetIS_CURRENT(true);
    game.hat(E::HAT::hat_3).SetACTIVED(true);
    game.hat(E::HAT::hat_3).proficiencyLevel = 3;
    game.hat(E::HAT::hat_3).SetIS_CURRENT(true);
    game.Sync();
    EXPECT_EQ(game.player().WEAPON_IN_USE, E::WEAPON::weapon_defaul);
    EXPECT_FALSE(game.weapon(E::WEAPON::weapon_13).ACTIVED());
    EXPECT_EQ(game.weapon(E::WEAPON::weapon_13).proficiencyLevel, 0);
    EXPECT_EQ(game.player().HAT_N_USE, E::HAT::none);
    EXPECT_FALSE(game.hat(E::HAT::hat_3).ACTIVED());
    EXPECT_EQ(game.hat(E::HAT::hat_3).proficiencyLevel, 3);
    EXPECT_TRUE(game.host.LogContains("equiped hat hat_3"));
}

TEST(NftSync, ANetworkFailureTakesEverythingAwayAndTheNextSuccessGivesItBack) {
    SyncGame game(json{{"weapons", {Nft("WEAPON 13", 2)}}, {"helmets", {Nft("HELMET 7", 1)}}});
    game.Sync();
    ASSERT_TRUE(game.hat(E::HAT::hat_7).ACTIVED());
    // The fault covers only the account query. It stays in force until SetFaults is given an empty
    // object below.
    game.sim.SetFaults({{"/api/v1/getAccountInfo", "status500"}});
    game.Sync();
    EXPECT_FALSE(game.weapon(E::WEAPON::weapon_13).ACTIVED());
    EXPECT_FALSE(game.hat(E::HAT::hat_7).ACTIVED());
    EXPECT_EQ(game.hat(E::HAT::hat_7).proficiencyLevel, 0);
    // The failure takes the items but keeps the link, which is why the later Sync can ask again
    // without linking anew.
    EXPECT_EQ(engine::PlayerPrefs::GetString("Wallet"), "acc-7");
    game.sim.SetFaults(json::object());
    game.Sync();
    EXPECT_TRUE(game.weapon(E::WEAPON::weapon_13).ACTIVED());
    EXPECT_EQ(game.hat(E::HAT::hat_7).proficiencyLevel, 1);
}

TEST(NftSync, OnlyTheNftFlagDecidesWhatTheSyncTouches) {
    SyncGame game(json{{"weapons", {Nft("WEAPON 13", 2)}}, {"helmets", {Nft("HELMET 1", 2)}}});
    // A table item the catalog does not flag is left as it is, owned or not.
    game.weapon(E::WEAPON::weapon_13).isNFT = false;
    // A flagged item the table has no name for is taken away, whatever the reply lists.
    game.hat(E::HAT::hat_1).isNFT = true;
    game.hat(E::HAT::hat_1).SetACTIVED(true);
    game.Sync();
    EXPECT_FALSE(game.weapon(E::WEAPON::weapon_13).ACTIVED());
    // The reply lists proficiency 2, but the record keeps its 0 because the item is not flagged.
    EXPECT_EQ(game.weapon(E::WEAPON::weapon_13).proficiencyLevel, 0);
    EXPECT_FALSE(game.hat(E::HAT::hat_1).ACTIVED());

    // The first sync showed that an unflagged item is not granted. Unlocking it by hand shows that
    // the next sync does not take it away either.
    game.weapon(E::WEAPON::weapon_13).SetACTIVED(true);
    game.Sync();
    EXPECT_TRUE(game.weapon(E::WEAPON::weapon_13).ACTIVED());
}

TEST(NftSync, ConfiguredMembersWithoutARecordAreSkipped) {
    SyncGame game(json{{"helmets", {Nft("HELMET 8", 2)}}});
    auto& hats = game.catalog().GetCharacterData(E::KIND_OF_CHARACTER::character)->LIST_CONFIG_HAT;
    // Placed at the front, so the entry without a record comes before hat_8 in the list. hat_8
    // must still be unlocked.
    hats.insert(hats.begin(), E::HAT::none);
    game.Sync();
    EXPECT_TRUE(game.hat(E::HAT::hat_8).ACTIVED());
}

TEST(NftSyncGate, CallsWithinHalfASecondSendOneQueryAndNoneWithoutALink) {
    SyncGame game(json{});
    const std::string path = "/api/v1/getAccountInfo";
    game.api().getAccountInfo();
    // The second call comes 0.4 seconds after the first and is dropped, leaving one request. A
    // further 0.1 seconds brings the total to the half second, so the third call is sent and the
    // count becomes 2.
    game.host.Seconds(0.4);
    game.api().getAccountInfo();
    EXPECT_TRUE(game.Settle());
    EXPECT_EQ(game.sim.CountRequests(path), 1);
    game.host.Seconds(0.1);
    game.api().getAccountInfo();
    EXPECT_TRUE(game.Settle());
    EXPECT_EQ(game.sim.CountRequests(path), 2);

    engine::PlayerPrefs::SetString("Wallet", "");
    // The gate has passed by now, so the cleared link is the reason why the count stays at 2.
    game.host.Seconds(0.5);
    game.api().getAccountInfo();
    EXPECT_TRUE(game.Settle());
    EXPECT_EQ(game.sim.CountRequests(path), 2);
}

TEST(NftSync, AReplyThatLandsAfterADisconnectGrantsNothing) {
    json fixture = AccountFixture({{"weapons", {Nft("WEAPON 13", 2)}}});
    // The delay of 0.3 seconds is below the one-second time-out, so the reply arrives late but
    // does not count as a failed exchange.
    fixture["slowReplySeconds"] = 0.3;
    fixture["faults"] = {{"/api/v1/getAccountInfo", "slow"}};
    OnlineGame game(fixture);
    game.Start();
    game.Link("acc-7");
    game.api().getAccountInfo();
    // Two frames let the request go out before the link is cleared. The count of 1 below confirms
    // that it reached the service.
    game.host.Frames(2);
    game.Link("");
    game.api().getFailAccountInfo();
    EXPECT_TRUE(game.Settle());
    EXPECT_EQ(game.sim.CountRequests("/api/v1/getAccountInfo"), 1);
    EXPECT_FALSE(TheWeaponManager::Instance->GetWeapon(E::WEAPON::weapon_13)->ACTIVED());
    EXPECT_TRUE(game.host.LogContains("not applied"));
}

}  // namespace

namespace {

TEST(NftSyncGate, TheMenuAsksOnItsTabsAndListsWithinTheGate) {
    OnlineGame game;
    // Linked before the menu loads, since without an account its first query would not be sent.
    game.Link("acc-7");
    game.host.scene().LoadScene("Menu");
    game.Start();
    game.host.Seconds(0.2);
    EXPECT_TRUE(game.Settle());
    const std::string path = "/api/v1/getAccountInfo";
    // The battle tab at start and the weapon list just after it fall within one half second.
    EXPECT_EQ(game.sim.CountRequests(path), 1);
    game.host.Seconds(ApiManager::kQueryGateSeconds);
    MainCode_Menu& menu = *MainCode_Menu::Instance;
    for (PanelManager::UnitPanel& tab : menu.m_PanelManager.LIST_PANEL) {
        if (tab.ePanelTyle == PanelManager::PanelTyle::weapon) tab.ClickButton();
    }
    // Follows the weapon tab with no time in between, so the two asks together add one request,
    // from 1 to 2.
    menu.m_ItemPanelManager.buCallPanel_Hat->onClick.Invoke();
    EXPECT_TRUE(game.Settle());
    EXPECT_EQ(game.sim.CountRequests(path), 2);
    game.host.Seconds(ApiManager::kQueryGateSeconds);
    menu.m_ItemPanelManager.buCallPanel_Shield->onClick.Invoke();
    EXPECT_TRUE(game.Settle());
    EXPECT_EQ(game.sim.CountRequests(path), 3);
}

}  // namespace
