/*
 * Presses the buttons of the shop rows and follows each press into the coins, the ownership flag,
 * the worn item, the saves, the notice popup, the sounds and the row's texts. Most tests go
 * through HatShop, which sets up the records, opens the menu and then clears the log; saves,
 * sounds and the branch taken are afterwards counted from log lines. The order is therefore to
 * configure, open, enable the sound channel where sounds matter, press and count. The remaining
 * tests look at how rows are drawn: the turning glow, the place of parts built late, text that
 * must fit its box and the proficiency badge.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "MenuInstall.h"
#include "battle/combat/CharacterOutfit.h"
#include "battle/flow/TheEventManager.h"
#include "data/HatData.h"
#include "data/TheDataManager.h"
#include "data/TheWeaponManager.h"
#include "data/WeaponData.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/CharacterInMenu.h"
#include "ui/Note.h"
#include "ui/ShopTrackArmor.h"
#include "ui/ShopTrackHat.h"
#include "ui/ShopTrackShield.h"
#include "ui/ShopTrackWeapon.h"

using E = TheEnumManager;

namespace {

// Compared with the log as it is spelt, so this must change together with the message; otherwise
// saves() would count nothing.
constexpr const char* kSaved = "SERIALZER: SAVE DONE!!!!";

/// A menu whose hat list is these hats, for a player at this campaign level with these coins.
struct HatShop : MenuInstall {
    // Null until Open has run, and row() follows it without a check, so Open comes first.
    MainCode_Menu* menu = nullptr;

    // The list, level and coins are written before the menu opens because the rows are built and
    // first drawn from them at that moment.
    void Open(std::vector<E::HAT> hats, std::int32_t campaignLevel, std::int32_t coins) {
        character().LIST_CONFIG_HAT = std::move(hats);
        player().iCampaint_CurrentLevel = campaignLevel;
        player().iCoin = coins;
        menu = &OpenMenu();
        menu->m_PanelManager.Show(PanelManager::PanelTyle::weapon);
        // The equipment tab opens on the weapon list, so the hat list has to be selected before
        // its rows are on show.
        menu->m_ItemPanelManager.SetButton(menu->m_ItemPanelManager.buCallPanel_Hat.get());
        // Drops what start-up and the opening of the menu logged, so that the counts below begin
        // at zero.
        host.ClearLog();
    }
    // Looks the rows up again at each call, in the order of the configured hats; at() throws on a
    // bad index instead of handing back a stray pointer.
    ShopTrackHat& row(size_t i) { return *RowsOf<ShopTrackHat>(ListOf(*menu, E::KIND_OF_ITEM::hat)).at(i); }
    int saves() const { return host.LogCount(kSaved); }
    /// Log lines that are exactly this text.
    int lines(std::string_view text) const { return int(std::ranges::count(host.logLines(), text)); }
    /// The sound effects played since the list opened, in order (with the sound channel on).
    std::vector<std::string> sounds() const {
        std::vector<std::string> played;
        for (const std::string& line : host.logLines()) {
            // Keeps the sound's name alone: the line "play sfx_coin" is stored as "sfx_coin", and
            // lines that do not start with the prefix are passed over.
            if (line.starts_with(kPlay)) played.push_back(line.substr(kPlay.size()));
        }
        return played;
    }
    static constexpr std::string_view kPlay = "play ";
};

/// The glow, the remove button and the confirmation frame are built on first need, so an absent one
/// is not showing.
bool FrameOpen(const ShopTrack& row) { return row.objBuyingFrame && row.objBuyingFrame->activeSelf(); }
bool Glows(const ShopTrack& row) { return row.objRay && row.objRay->activeSelf(); }
bool OffersRemove(const ShopTrack& row) { return row.buRemove && row.buRemove->gameObject().activeSelf(); }

/// The notice popup shows this notice, or shows nothing when it is nullptr.
void ExpectNotice(const char* notice) {
    // A failed assertion in a helper leaves just the helper; the calling test goes on with its
    // other checks.
    ASSERT_NE(TheUiManager::Instance, nullptr);
    EXPECT_EQ(TheUiManager::Instance->isShowing(TheUiManager::POP_UP::note), notice != nullptr);
    if (!notice) return;
    EXPECT_EQ(Note::CurrentNote(), notice);
    ASSERT_NE(Note::Instance, nullptr);
    // A notice is a key such as "buy_nft", and the popup shows the text that belongs to it, so the
    // key and the displayed text are checked apart.
    EXPECT_EQ(Note::Instance->txtContent->text, Note::TextOf(notice));
}

}  // namespace

// Runs one hat through the combinations of coins, level, NFT, ownership and debug mode, with a new
// shop for each, and checks all the effects of the choice together, so a refusal that still saved
// or took coins would show.
TEST(Shop, ChoosingAnItemBuysEquipsOrRefusesByItsStateAndThePlayersCoins) {
    // Copper Helm: unlocks after level 15 and costs 260 coins.
    constexpr E::HAT kHat = E::HAT::hat_2;
    struct Case {
        const char* what;
        // Relative to the price, so the table survives a price change: with 260 coins as the
        // price, -1 gives the player 259.
        std::int32_t coinsOverPrice;
        bool locked, nft, owned, debug;
        /// What choosing it (and confirming, when the frame opens) leaves.
        bool pays, ownedAfter, equippedAfter;
        // The key of the notice that must be showing, or nullptr when no notice may be.
        const char* notice;
        /// The diagnostic line of the branch taken, or nullptr for none.
        const char* logLine;
        std::vector<std::string> sounds;
        /// The row's price text afterwards; nullptr for the price itself.
        const char* priceText;
        int saves;
    };
    const char* const kNoCoin = "not_enough_coin";
    const char* const kLevel = "not_enough_level_to_unlock";
    const char* const kNft = "buy_nft";
    const char* const kCoinLine = "Not ennough coin";
    const char* const kLockedLine = "Not enought level";
    const char* const kOwnedLockedLine = "Not enought level2";
    const std::vector<std::string> kRefused = {"ui_show_popup"};
    // The first sound belongs to the press that opens the confirmation frame, the second to the
    // confirmed purchase.
    const std::vector<std::string> kBought = {"ui_click_next", "sfx_coin"};
    // A level refusal sounds like an ordinary press although it shows a notice, unlike the
    // refusals for coins or an NFT, which play the popup sound.
    const std::vector<std::string> kLevelRefused = {"ui_click_next"};
    // A hat row, unlike the other kinds, logs nothing as it equips.
    const std::vector<std::string> kWorn = {"ui_use_hat"};
    // Read together, the cases fix the order of the checks. An owned item is tested for its level
    // alone, and debug mode does not lift that. An item not owned is refused first as an NFT, then
    // for its level unless debug mode is on, then for the coins. So a locked hat in debug mode
    // with one coin short is refused for the coins, and a locked NFT is refused as an NFT.
    const Case cases[] = {
        {"one coin short", -1, false, false, false, false, false, false, false, kNoCoin, kCoinLine, kRefused, nullptr, 0},
        {"exactly the price", 0, false, false, false, false, true, true, false, nullptr, nullptr, kBought, "EQUIP", 1},
        {"more than the price", 1, false, false, false, false, true, true, false, nullptr, nullptr, kBought, "EQUIP", 1},
        {"unlocked in debug mode", 0, false, false, false, true, true, true, false, nullptr, nullptr, kBought, "EQUIP", 1},
        {"locked", 1, true, false, false, false, false, false, false, kLevel, kLockedLine, kLevelRefused, nullptr, 0},
        {"locked, at the price", 0, true, false, false, false, false, false, false, kLevel, kLockedLine, kLevelRefused, nullptr, 0},
        // The level is refused before the coins are counted.
        {"locked, one coin short", -1, true, false, false, false, false, false, false, kLevel, kLockedLine, kLevelRefused, nullptr, 0},
        {"locked in debug mode", 0, true, false, false, true, true, true, false, nullptr, nullptr, kBought, "EQUIP", 1},
        {"locked in debug mode, more than the price", 1, true, false, false, true, true, true, false, nullptr, nullptr, kBought, "EQUIP", 1},
        {"locked in debug mode, one coin short", -1, true, false, false, true, false, false, false, kNoCoin, kCoinLine, kRefused, nullptr, 0},
        {"an NFT", 1000, false, true, false, false, false, false, false, kNft, nullptr, kRefused, "NFT", 0},
        {"an NFT, one coin short", -1, false, true, false, false, false, false, false, kNft, nullptr, kRefused, "NFT", 0},
        // An NFT is refused as such before its level is looked at.
        {"a locked NFT", 1000, true, true, false, false, false, false, false, kNft, nullptr, kRefused, "NFT", 0},
        {"a locked NFT in debug mode", 1000, true, true, false, true, false, false, false, kNft, nullptr, kRefused, "NFT", 0},
        {"owned, with no coins to spare", -1, false, false, true, false, false, true, true, nullptr, nullptr, kWorn, "EQUIPED", 1},
        {"owned, in debug mode", 1, false, false, true, true, false, true, true, nullptr, nullptr, kWorn, "EQUIPED", 1},
        {"owned and locked", 1, true, false, true, false, false, true, false, kLevel, kOwnedLockedLine, kLevelRefused, "EQUIP", 0},
        {"owned and locked in debug mode", 1, true, false, true, true, false, true, false, kLevel, kOwnedLockedLine, kLevelRefused, "EQUIP", 0},
        {"an owned NFT", -1, false, true, true, false, false, true, true, nullptr, nullptr, kWorn, "EQUIPED", 1},
        {"an owned NFT that is locked", 1, true, true, true, false, false, true, false, kLevel, kOwnedLockedLine, kLevelRefused, "EQUIP", 0},
    };
    // All the lines are looked for in each case, so a second branch taken by mistake is noticed as
    // well. "ACTIVED" is here to prove that a hat never logs it.
    const char* const kLines[] = {kCoinLine, kLockedLine, kOwnedLockedLine, "ACTIVED"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HatShop shop;
        HatData& hat = *shop.catalog().GetHat(kHat);
        // The record is changed before the shop opens, so the row is first drawn in the state
        // under test.
        hat.isNFT = c.nft;
        if (c.owned) hat.SetACTIVED(true);
        TheDataManager::Instance->eMode = c.debug ? TheDataManager::MODE::Debug : TheDataManager::MODE::Release;
        const std::int32_t coins = hat.PRICE() + c.coinsOverPrice;
        shop.Open({kHat}, c.locked ? 10 : 16, coins);
        // Levels 10 and 16 stand on either side of the hat's unlock level. Should the data move
        // that level, the test stops here instead of checking the wrong branch.
        ASSERT_EQ(hat.UNLOCK(), !c.locked);
        ShopTrackHat& row = shop.row(0);

        // Sounds appear in the log only while this channel is on, so it has to be enabled before
        // the press.
        engine::Log::EnableChannel(TheSoundManager::kSoundChannel);
        row.buChoose->onClick.Invoke();
        // The frame opens just for a purchase that can go through; refusals and equipping are
        // settled by the first press.
        EXPECT_EQ(FrameOpen(row), c.pays);
        // The frame covers the row: it names the item and its price itself.
        if (FrameOpen(row)) {
            EXPECT_EQ(row.txtBuying->text, row.txtName->text + ": " + std::to_string(hat.PRICE()) + " coins");
            row.buBuy->onClick.Invoke();
        }

        EXPECT_FALSE(FrameOpen(row));
        // At exactly the price the player is left with 0 coins, at one more with 1. In the other
        // cases the coins must not move.
        EXPECT_EQ(shop.player().iCoin, c.pays ? coins - hat.PRICE() : coins);
        EXPECT_EQ(hat.ACTIVED(), c.ownedAfter);
        // Buying does not put the hat on: a bought hat is owned and reads EQUIP, and wearing it
        // takes another press.
        EXPECT_EQ(shop.player().HAT_N_USE, c.equippedAfter ? kHat : E::HAT::none);
        EXPECT_EQ(shop.saves(), c.saves);
        ExpectNotice(c.notice);
        EXPECT_EQ(shop.sounds(), c.sounds);
        for (const char* line : kLines) {
            const bool expected = c.logLine && std::string(c.logLine) == line;
            // Whole lines are compared, so the line ending in "level2" is not counted for the
            // shorter one it begins with.
            EXPECT_EQ(shop.lines(line), expected ? 1 : 0) << line;
        }
        EXPECT_EQ(row.txtPrice->text, c.priceText ? c.priceText : std::to_string(hat.PRICE()));
    }
}

// Takes two rows through cancel, buy, equip and remove in one shop. After each change the row that
// was not pressed is checked or the display is, since a change has to reach more than the pressed
// row.
TEST(Shop, BuyingEquippingAndTakingOffEachSaveOnceAndRedrawEveryRow) {
    HatShop shop;
    TheWeaponManager& catalog = shop.catalog();
    catalog.GetHat(E::HAT::hat_1)->SetACTIVED(true);
    catalog.GetHat(E::HAT::hat_1)->SetIS_CURRENT(true);
    shop.Open({E::HAT::hat_1, E::HAT::hat_2}, 16, 1000);
    ShopTrackHat& worn = shop.row(0);
    ShopTrackHat& other = shop.row(1);
    const std::int32_t price = other.HAT_DATA->PRICE();
    EXPECT_TRUE(OffersRemove(worn));
    EXPECT_FALSE(OffersRemove(other));

    // Back closes the frame and changes nothing.
    engine::Log::EnableChannel(TheSoundManager::kSoundChannel);
    other.buChoose->onClick.Invoke();
    other.buBack->onClick.Invoke();
    EXPECT_FALSE(FrameOpen(other));
    EXPECT_EQ(shop.saves(), 0);
    EXPECT_EQ(shop.sounds(), (std::vector<std::string>{"ui_click_next", "ui_click_back"}));

    other.buChoose->onClick.Invoke();
    other.buBuy->onClick.Invoke();
    EXPECT_EQ(shop.player().iCoin, 1000 - price);
    // The count has run since the shop opened, so this also shows that opening and cancelling the
    // frame saved nothing.
    EXPECT_EQ(shop.saves(), 1);
    EXPECT_EQ(other.txtPrice->text, "EQUIP");
    EXPECT_EQ(worn.txtPrice->text, "EQUIPED");

    // Clearing the log restarts the count, so the step that follows is held to exactly one save of
    // its own.
    shop.host.ClearLog();
    other.buChoose->onClick.Invoke();
    EXPECT_EQ(shop.player().HAT_N_USE, E::HAT::hat_2);
    EXPECT_EQ(shop.saves(), 1);
    // The other row heard the change: it no longer shows itself worn.
    EXPECT_EQ(worn.txtPrice->text, "EQUIP");
    EXPECT_FALSE(Glows(worn));
    EXPECT_FALSE(OffersRemove(worn));
    EXPECT_EQ(other.txtPrice->text, "EQUIPED");
    EXPECT_TRUE(Glows(other));
    EXPECT_TRUE(OffersRemove(other));
    // The outfit belongs to the body shown in the menu, and the reference stays good for the
    // removal below because the menu is not reopened.
    CharacterOutfit& outfit = *shop.menu->m_MainCharacter->m_Outfit;
    EXPECT_NE(outfit._hat->sprite, nullptr);

    shop.host.ClearLog();
    other.buRemove->onClick.Invoke();
    EXPECT_EQ(shop.player().HAT_N_USE, E::HAT::none);
    EXPECT_EQ(shop.saves(), 1);
    EXPECT_EQ(shop.sounds(), std::vector<std::string>{"ui_click_back"});
    EXPECT_EQ(other.txtPrice->text, "EQUIP");
    EXPECT_FALSE(OffersRemove(other));
    EXPECT_EQ(outfit._hat->sprite, nullptr) << "the character on display takes the hat off too";
}

TEST(Shop, AWeaponIsReplacedByAnotherAndItsRowHasNoRemoveButton) {
    HatShop shop;
    shop.character()._LIST_CONFIG_WEAPON = {E::WEAPON::weapon_defaul, E::WEAPON::weapon_2};
    shop.catalog().GetWeapon(E::WEAPON::weapon_2)->SetACTIVED(true);
    // No hats are needed here; the weapons were configured above. Zero coins are enough because
    // equipping an owned item costs nothing.
    shop.Open({}, 16, 0);
    const auto rows = RowsOf<ShopTrackWeapon>(ListOf(*shop.menu, E::KIND_OF_ITEM::weapon));
    ASSERT_EQ(rows.size(), 2u);
    // A weapon row has nothing to build a remove button with, so a worn weapon gives way only to
    // another one and the hand is never empty.
    EXPECT_FALSE(rows[0]->buildRemove);
    rows[1]->buChoose->onClick.Invoke();
    EXPECT_EQ(shop.player().WEAPON_IN_USE, E::WEAPON::weapon_2);
    EXPECT_TRUE(shop.host.LogContains("ACTIVED"));
    rows[0]->buChoose->onClick.Invoke();
    EXPECT_EQ(shop.player().WEAPON_IN_USE, E::WEAPON::weapon_defaul);
    EXPECT_EQ(rows[0]->txtPrice->text, "EQUIPED");
    EXPECT_EQ(rows[1]->txtPrice->text, "EQUIP");
}

TEST(Shop, EachKindEquipsWithItsOwnSoundAndAllButHatsLogActived) {
    HatShop shop;
    TheWeaponManager& catalog = shop.catalog();
    CharacterData& character = shop.character();
    character._LIST_CONFIG_WEAPON = {E::WEAPON::weapon_2};
    character.LIST_CONFIG_SHIELD = {E::SHIELD::shield_1};
    character.LIST_CONFIG_ARMOR = {E::ARMOR::armor_1};
    catalog.GetWeapon(E::WEAPON::weapon_2)->SetACTIVED(true);
    catalog.GetHat(E::HAT::hat_1)->SetACTIVED(true);
    catalog.GetShield(E::SHIELD::shield_1)->SetACTIVED(true);
    catalog.GetArmor(E::ARMOR::armor_1)->SetACTIVED(true);
    // An owned item is still refused while it is locked, so the level is set high enough for all
    // four items to be unlocked.
    shop.Open({E::HAT::hat_1}, 200, 0);
    MainCode_Menu& menu = *shop.menu;
    ItemPanelManager& lists = menu.m_ItemPanelManager;
    using TAB = PanelManager::PanelTyle;
    struct Case {
        const char* what;
        TAB tab;
        // Null where the tab needs no selector: armour has a tab to itself, while the other three
        // kinds share one.
        engine::Button* list;
        ShopTrack* row;
        const char* sound;
        bool logsActived;
    };
    const Case cases[] = {
        {"weapon", TAB::weapon, lists.buCallPanel_Weapon.get(),
         RowsOf<ShopTrackWeapon>(ListOf(menu, E::KIND_OF_ITEM::weapon)).at(0), "ui_use_weapon", true},
        {"hat", TAB::weapon, lists.buCallPanel_Hat.get(), RowsOf<ShopTrackHat>(ListOf(menu, E::KIND_OF_ITEM::hat)).at(0),
         "ui_use_hat", false},
        {"shield", TAB::weapon, lists.buCallPanel_Shield.get(),
         RowsOf<ShopTrackShield>(ListOf(menu, E::KIND_OF_ITEM::shield)).at(0), "ui_use_shield", true},
        {"armour", TAB::outfit, nullptr, RowsOf<ShopTrackArmor>(ListOf(menu, E::KIND_OF_ITEM::outfit)).at(0),
         "ui_use_armor", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        menu.m_PanelManager.Show(c.tab);
        if (c.list) lists.SetButton(c.list);
        // Comes after the tab and list are switched, so anything logged by the switching is left
        // out of the counts.
        shop.host.ClearLog();
        engine::Log::EnableChannel(TheSoundManager::kSoundChannel);
        c.row->buChoose->onClick.Invoke();
        EXPECT_EQ(c.row->txtPrice->text, "EQUIPED");
        EXPECT_EQ(shop.sounds(), std::vector<std::string>{c.sound});
        EXPECT_EQ(shop.lines("ACTIVED"), c.logsActived ? 1 : 0);
        EXPECT_EQ(shop.saves(), 1);
        // Choosing what is already worn does it all again.
        c.row->buChoose->onClick.Invoke();
        EXPECT_EQ(shop.sounds(), (std::vector<std::string>{c.sound, c.sound}));
        EXPECT_EQ(shop.lines("ACTIVED"), c.logsActived ? 2 : 0);
        // Equipping does not check whether the item is already worn, so the second press saves and
        // sounds once more.
        EXPECT_EQ(shop.saves(), 2);
    }
}

// The speed is tied to time and not to frames: 0.1 degrees per sixtieth of a second is 6 degrees
// per second at either rate.
TEST(Shop, TheEquippedItemsGlowTurnsATenthOfADegreePerSixtiethOfASecondAt60And144Hz) {
    for (const int hz : {60, 144}) {
        SCOPED_TRACE(std::to_string(hz) + " Hz");
        HatShop shop;
        shop.catalog().GetHat(E::HAT::hat_1)->SetACTIVED(true);
        shop.catalog().GetHat(E::HAT::hat_1)->SetIS_CURRENT(true);
        shop.Open({E::HAT::hat_1}, 16, 0);
        ShopTrackHat& row = shop.row(0);
        const float before = row.vEuler.z;
        // One full second in both passes: 60 frames of 1/60 s, or 144 frames of 1/144 s that turn
        // about 0.042 degrees each.
        shop.host.Frames(hz, 1.0 / hz);
        EXPECT_NEAR(row.vEuler.z, before - 6.0f, 1e-3f);
        // The row's angle keeps falling below zero, while the transform reports it within one
        // turn. Adding ten turns first keeps fmod from returning a negative rest: -6 becomes 3594,
        // and its rest is 354.
        EXPECT_NEAR(row.objRay->transform.localEulerAngles().z, std::fmod(row.vEuler.z + 3600.0f, 360.0f), 1e-2f);
    }
}

TEST(Shop, TheGlowRemoveButtonAndConfirmationFrameBuiltOnFirstNeedStandWhereTheRowDrawsAndPressesThem) {
    HatShop shop;
    shop.catalog().GetHat(E::HAT::hat_1)->SetACTIVED(true);
    shop.Open({E::HAT::hat_1, E::HAT::hat_2}, 16, 1000);
    ShopTrackHat& owned = shop.row(0);
    ShopTrackHat& forSale = shop.row(1);
    // Being owned is not enough for a glow; it is built when the item is first worn. Both
    // assertions make sure the parts checked below really are built late.
    ASSERT_FALSE(owned.objRay);
    ASSERT_FALSE(forSale.objBuyingFrame);

    // Worn only after the rows have turned a while: the glow shows turned as far as they have.
    shop.host.Frames(30, 1.0 / 60);
    owned.buChoose->onClick.Invoke();
    ASSERT_TRUE(Glows(owned));
    // The glow did not exist during those frames, so it has to take its angle from the row; one
    // that started at zero would lag behind by the turn already made.
    EXPECT_NEAR(owned.objRay->transform.localEulerAngles().z, std::fmod(owned.vEuler.z + 3600.0f, 360.0f), 1e-2f);
    // Over the row's background, under its icon and texts.
    EXPECT_EQ(owned.objRay->transform.GetSiblingIndex(), owned.imaTrack->transform().GetSiblingIndex() + 1);

    forSale.buChoose->onClick.Invoke();
    ASSERT_TRUE(FrameOpen(forSale));
    // Kept to compare with the frame of the second opening: the frame is built once and then shown
    // again, where a rebuild would pile up children under the row.
    const engine::GameObject* frame = forSale.objBuyingFrame.get();
    // Topmost, so its backdrop takes the presses meant for the row beneath.
    EXPECT_EQ(frame->transform.GetSiblingIndex(), int(forSale.gameObject().transform.children().size()) - 1);
    forSale.buBack->onClick.Invoke();
    EXPECT_FALSE(FrameOpen(forSale));
    forSale.buChoose->onClick.Invoke();
    EXPECT_EQ(forSale.objBuyingFrame.get(), frame);
    forSale.buBuy->onClick.Invoke();
    EXPECT_TRUE(forSale.HAT_DATA->ACTIVED());
    EXPECT_FALSE(FrameOpen(forSale));

    // Worn after the frame was built: the remove button goes over the choose button, under the frame.
    forSale.buChoose->onClick.Invoke();
    ASSERT_TRUE(OffersRemove(forSale));
    EXPECT_EQ(forSale.buRemove->transform().GetSiblingIndex(), forSale.buChoose->transform().GetSiblingIndex() + 1);
    // The remove button was inserted below the frame and moved it one place up, so the last place
    // is worked out again from the number of children.
    EXPECT_EQ(frame->transform.GetSiblingIndex(), int(forSale.gameObject().transform.children().size()) - 1);
    forSale.buRemove->onClick.Invoke();
    EXPECT_FALSE(forSale.HAT_DATA->IS_CURRENT());
    EXPECT_FALSE(OffersRemove(forSale));
}

// The conditions for a purchase are met when the frame opens and broken before it is confirmed, so
// the purchase itself must test them again.
TEST(Shop, AConfirmedPurchasePaysNothingOnceTheItemIsOwnedOrTheCoinsAreShort) {
    for (const bool ownedMeanwhile : {true, false}) {
        SCOPED_TRACE(ownedMeanwhile ? "owned since the frame opened" : "coins spent since the frame opened");
        HatShop shop;
        shop.Open({E::HAT::hat_2}, 16, 1000);
        ShopTrackHat& row = shop.row(0);
        HatData& hat = *row.HAT_DATA;
        row.buChoose->onClick.Invoke();
        ASSERT_TRUE(FrameOpen(row));
        // Changes that reach the record without a refresh of the row, as an account sync's might.
        if (ownedMeanwhile) {
            shop.player().SetItemActive(E::HAT::hat_2, true);
        } else {
            // One coin short is the nearest case that must be refused; the frame on show was
            // opened with 1000 coins.
            shop.player().iCoin = hat.PRICE() - 1;
        }
        // Read after the change, so the later comparison catches a payment in either pass.
        const std::int32_t coins = shop.player().iCoin;
        row.buBuy->onClick.Invoke();
        // Called directly as well, because the refusal must lie in the purchase and not depend on
        // the frame or its button.
        row.Buy();
        EXPECT_EQ(shop.player().iCoin, coins);
        EXPECT_EQ(hat.ACTIVED(), ownedMeanwhile);
        EXPECT_EQ(shop.saves(), 0);
    }
}

TEST(Shop, ARowWithNoItemRecordKeepsItsTemplateLookAndItsButtonsDoNothing) {
    HatShop shop;
    // Copper Helm is configured for the character but missing from the catalog.
    auto& hats = shop.catalog().LIST_HAT;
    // Removed before the menu opens, so the row looks for its record and finds none, while the
    // character's list still names the hat.
    std::erase_if(hats, [](const HatData& hat) { return hat.eHat == E::HAT::hat_2; });
    shop.host.ClearLog();
    shop.Open({E::HAT::none, E::HAT::hat_2}, 16, 5000);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "set up with none" : "a missing record");
        ShopTrackHat& row = shop.row(i);
        EXPECT_EQ(row.HAT_DATA, nullptr);
        EXPECT_EQ(row.txtName->text, "");
        EXPECT_EQ(row.txtPrice->text, "");
        EXPECT_FALSE(OffersRemove(row));
        // The template shows an empty slot: no glow, marks or lock of an item it does not have.
        EXPECT_FALSE(Glows(row));
        EXPECT_FALSE(row.imaNFTBadge->gameObject().activeSelf());
        EXPECT_FALSE(row.imaBadge->gameObject().activeSelf());
        EXPECT_EQ(row.imaLock->color.a, 0.0f);
        // Parts built on first need may not exist on such a row, so missing buttons are skipped.
        // The pressed ones must get past the null record without doing anything.
        for (engine::Button* button : {row.buChoose.get(), row.buBuy.get(), row.buBack.get(), row.buRemove.get()}) {
            if (button) button->onClick.Invoke();
        }
        // Reaches the two actions even where no button was built for them, so the row has to check
        // for its record there too.
        row.Buy();
        row.Remove();
        EXPECT_FALSE(FrameOpen(row));
    }
    EXPECT_EQ(shop.player().iCoin, 5000);
    EXPECT_EQ(shop.saves(), 0);
    // Asked without a popup's name, this covers all of them: pressing an empty row must not raise
    // a notice either.
    EXPECT_FALSE(TheUiManager::Instance->isShowing());
}

TEST(Shop, AMissingItemRecordIsLoggedOncePerName) {
    MenuInstall game;
    std::erase_if(game.catalog().LIST_HAT, [](const HatData& hat) { return hat.eHat == E::HAT::hat_2; });
    // The missing hat is named twice with a good one in between, the rows are refreshed once and
    // the menu is opened twice. One line must come of it all, so what was already reported has to
    // outlast the rows and the scene.
    game.character().LIST_CONFIG_HAT = {E::HAT::hat_2, E::HAT::hat_1, E::HAT::hat_2};
    game.OpenMenu();
    TheEventManager::PostGameEvent_OnUpdateInfo();
    game.OpenMenu();
    EXPECT_EQ(game.host.LogCount("the catalog has no record for HAT:hat_2"), 1);
}

namespace {

/// The element's rectangle in its canvas, as lowest and highest corners.
std::pair<engine::Vec2, engine::Vec2> CanvasBox(engine::Component& part) {
    engine::RectTransform& rect = engine::RectTransform::Of(part.gameObject());
    const engine::Affine2 toCanvas = rect.localToCanvas();
    // A transform that mirrors the element swaps its corners, so lowest and highest are sorted out
    // again afterwards: 0 to 10 scaled by -1 gives 0 and -10, and the box becomes -10 to 0.
    const engine::Vec2 a = toCanvas.Apply(rect.rect().min()), b = toCanvas.Apply(rect.rect().max());
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

bool Overlap(engine::Component& one, engine::Component& other) {
    const auto [aMin, aMax] = CanvasBox(one);
    const auto [bMin, bMax] = CanvasBox(other);
    // Two boxes overlap when they do so on both axes. The comparison is strict, so boxes that just
    // touch, such as 0 to 10 and 10 to 20, count as clear of each other.
    return aMin.x < bMax.x && bMin.x < aMax.x && aMin.y < bMax.y && bMin.y < aMax.y;
}

/// Every text of the row stays on one line inside its box, and none lies under the NFT mark.
void ExpectReadable(ShopTrack& row, engine::Text* secondStat) {
    SCOPED_TRACE(row.txtName->text);
    std::vector<engine::Text*> texts = {row.txtName.get(), row.txtValue.get(), row.txtPrice.get(),
                                        row.txtRequestLevel.get()};
    // Null for weapons, which have one value to show; the other kinds pass their second one.
    if (secondStat) texts.push_back(secondStat);
    for (engine::Text* text : texts) {
        // The text is measured unwrapped, so fitting the width of its box means that it stays on
        // one line.
        EXPECT_LE(text->MeasureWidth(text->text), engine::RectTransform::Of(text->gameObject()).rect().width)
            << text->gameObject().name << " \"" << text->text << "\"";
        // The marks are compared by their place even while hidden, so a row without a mark now
        // stays readable if its item gets one later.
        EXPECT_FALSE(Overlap(*text, *row.imaNFTBadge)) << text->gameObject().name;
        EXPECT_FALSE(Overlap(*text, *row.imaBadge)) << text->gameObject().name;
    }
    // The price text turns into this word once the item is worn, so its box must have room for it
    // whatever it shows at the moment.
    EXPECT_LE(row.txtPrice->MeasureWidth("EQUIPED"), engine::RectTransform::Of(row.txtPrice->gameObject()).rect().width);
}

}  // namespace

// The configured lists are left as loaded, so an item added to the game's data with a name too
// long for its row fails here.
TEST(Shop, EveryRowOfEveryListReadsOnOneLineClearOfItsMarks) {
    MenuInstall game;
    MainCode_Menu& menu = game.OpenMenu();
    for (ShopTrackWeapon* row : RowsOf<ShopTrackWeapon>(ListOf(menu, E::KIND_OF_ITEM::weapon))) {
        ExpectReadable(*row, nullptr);
    }
    for (ShopTrackHat* row : RowsOf<ShopTrackHat>(ListOf(menu, E::KIND_OF_ITEM::hat))) {
        ExpectReadable(*row, row->txtHpExtral.get());
    }
    for (ShopTrackShield* row : RowsOf<ShopTrackShield>(ListOf(menu, E::KIND_OF_ITEM::shield))) {
        ExpectReadable(*row, row->txtArmorHpExtral.get());
    }
    for (ShopTrackArmor* row : RowsOf<ShopTrackArmor>(ListOf(menu, E::KIND_OF_ITEM::outfit))) {
        ExpectReadable(*row, row->txtDamageExtral.get());
    }
}

TEST(Shop, TheBadgeShowsTheSpriteOfItsProficiencyLevelOwnedOrNot) {
    MenuInstall game;
    game.character()._LIST_CONFIG_WEAPON = {E::WEAPON::weapon_2};
    MainCode_Menu& menu = game.OpenMenu();
    menu.m_PanelManager.Show(PanelManager::PanelTyle::weapon);
    ShopTrackWeapon& row = *RowsOf<ShopTrackWeapon>(ListOf(menu, E::KIND_OF_ITEM::weapon)).at(0);
    // If two of the sprites were the same, a badge with the wrong level could not be told from the
    // right one.
    ASSERT_NE(row.spriBadge1, row.spriBadge2);
    ASSERT_NE(row.spriBadge2, row.spriBadge3);
    // Levels below 1 show no badge, and levels above 3 stay at the third sprite, so 7 looks like
    // 3.
    const std::pair<std::int32_t, engine::SpritePtr> cases[] = {
        {-1, nullptr}, {0, nullptr}, {1, row.spriBadge1}, {2, row.spriBadge2}, {3, row.spriBadge3}, {7, row.spriBadge3},
    };
    for (const bool owned : {false, true}) {
        row.WEAPON_DATA->SetACTIVED(owned);
        for (const auto& [level, sprite] : cases) {
            SCOPED_TRACE(std::to_string(level) + (owned ? ", owned" : ""));
            row.WEAPON_DATA->proficiencyLevel = level;
            // The same row is reused for all levels, so each post must also undo the last one: the
            // first level of the owned pass hides the badge that level 7 left showing.
            TheEventManager::PostGameEvent_OnUpdateInfo();
            EXPECT_EQ(row.imaBadge->gameObject().activeSelf(), sprite != nullptr);
            EXPECT_EQ(row.imaBadge->sprite, sprite);
        }
    }
}
