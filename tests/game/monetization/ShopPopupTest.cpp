/*
 * Drives the shop popup through its two kinds of goods: supports, paid at once with the player's
 * coins, and packs, which lead to the store dialog or, for the free one, to a video card. Each
 * test starts its own game, sets coins or stock directly where it needs exact figures, opens the
 * shop, finds a row by its enum value and invokes that row's button. The outcome is read from the
 * player data and from the texts and colours of the row. Figures that the first fill of a row
 * should show have to be set before OpenShop.
 */
#include <gtest/gtest.h>

#include "MonetizedGame.h"
#include "battle/flow/TheSoundManager.h"
#include "data/TheWeaponManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/Shop.h"
#include "ui/ShopBalance.h"
#include "ui/ShopTrackIap.h"
#include "ui/ShopTrackSupport.h"

using POP_UP = TheUiManager::POP_UP;
using SUPPORT = TheEnumManager::SUPPORT;
using IAP = TheEnumManager::IAP_PACKAGE;

namespace {

// The list is indexed by the number behind the enum, so its order has to match that of POP_UP.
engine::GameObject& ShopObject() { return *MonetizedGame::Ui().LIST_POP_UP[size_t(POP_UP::shop)].objPopup; }

// Searches the rows under the shop and returns the first that carries this support. A missing row
// throws, which GoogleTest reports as a failed test, so callers can use the reference without a
// check.
ShopTrackSupport& SupportRow(SUPPORT support) {
    for (ShopTrackSupport* row : ShopObject().GetComponentsInChildren<ShopTrackSupport>()) {
        if (row->eSupport == support) return *row;
    }
    throw std::runtime_error("no row");
}

ShopTrackIap& PackRow(IAP pack) {
    for (ShopTrackIap* row : ShopObject().GetComponentsInChildren<ShopTrackIap>()) {
        if (row->eIapPack == pack) return *row;
    }
    throw std::runtime_error("no row");
}

// Hands out a reference to the game's own data, so SetValue through it changes the real stock and
// later reads see purchases.
SupportData& Support(SUPPORT support) { return TheWeaponManager::Instance->GetSupport(support)->_supportData; }

/// Opens the shop as the coin board does; its rows fill in before their first frame.
void OpenShop(MonetizedGame& game) {
    game.Ui().ShowPopup(POP_UP::shop);
    game.host.Frames(1);
}

}  // namespace

TEST(SupportShop, ExactCoinsBuyOneChargeAndTheRowLightsUp) {
    MonetizedGame game;
    game.StartUp();
    // Set before the shop opens, so that the row's first fill already shows an empty stock and
    // exactly one price in hand.
    Support(SUPPORT::freeze).SetValue(0);
    game.Player().iCoin = Support(SUPPORT::freeze).iPrice;
    OpenShop(game);
    ShopTrackSupport& row = SupportRow(SUPPORT::freeze);
    EXPECT_EQ(row.txtValue->text, "0+1");
    EXPECT_EQ(row.txtPrive->text, std::to_string(Support(SUPPORT::freeze).iPrice));
    EXPECT_EQ(row.txtName->text, Support(SUPPORT::freeze).strName);
    // Two colours tell two things: the track stays tinted while the stock is zero, even though the
    // player can pay, and the price is white because the coins cover it.
    EXPECT_NE(row.imaTrack->color, engine::Color::white());
    EXPECT_EQ(row.txtPrive->color, engine::Color::white());

    row.buBuy->onClick.Invoke();
    // Having exactly the price is enough, and paying it leaves 0. One coin fewer is refused, as
    // TooFewCoinsOpenTheNoticeAndChangeNothing checks.
    EXPECT_EQ(game.Player().iCoin, 0);
    EXPECT_EQ(Support(SUPPORT::freeze).GetCurrentValue(), 1);
    EXPECT_EQ(row.txtValue->text, "1+1");
    EXPECT_EQ(row.imaTrack->color, engine::Color::white());
    // With 0 coins left the next charge cannot be paid for, so the price turns red in the same
    // press that lights the track.
    EXPECT_EQ(row.txtPrive->color, (engine::Color{1, 0, 0, 1}));
}

TEST(SupportShop, TheBalanceInsideTheShopCountsToTheNewTotalAfterEachPurchaseWithATickPerStep) {
    MonetizedGame game;
    game.StartUp();
    const std::int32_t price = Support(SUPPORT::freeze).iPrice;
    // Two prices and seven over, so one purchase leaves price + 7. At a price of 100 the display
    // would run from 207 down to 107.
    game.Player().iCoin = 2 * price + 7;
    OpenShop(game);
    ShopBalance& balance = *ShopObject().GetComponentInChildren<ShopBalance>();
    EXPECT_EQ(balance.txtValue->text, std::to_string(2 * price + 7)) << "shown at once as the shop opens";

    engine::Log::EnableChannel(TheSoundManager::kSoundChannel);
    SupportRow(SUPPORT::freeze).buBuy->onClick.Invoke();
    // After a single frame the count must be under way: below the old balance, yet still above the
    // new one.
    game.host.Frames(1);
    EXPECT_GT(balance.shown(), price + 7) << "the count starts from the old balance";
    EXPECT_LT(balance.shown(), 2 * price + 7);
    // The shop in battle stands over a paused game: the count runs on real time.
    engine::Time::timeScale = 0.0f;
    // Waits the whole length of the count and a tenth of a second more, so the last step has
    // landed. A count on scaled time would not move here.
    game.host.Seconds(ShopBalance::kSteps * ShopBalance::kStepSeconds + 0.1);
    EXPECT_EQ(balance.txtValue->text, std::to_string(price + 7));
    EXPECT_EQ(game.host.LogCount("play ui_step_coin"), ShopBalance::kSteps);
    // Time scale and log channels are shared by the whole process, so both are put back for the
    // tests that follow.
    engine::Time::timeScale = 1.0f;
    engine::Log::DisableAllChannels();
}

TEST(SupportShop, TooFewCoinsOpenTheNoticeAndChangeNothing) {
    MonetizedGame game;
    game.StartUp();
    OpenShop(game);
    const std::int32_t stock = Support(SUPPORT::shield).GetCurrentValue();
    // One coin short is the nearest refusal to the exact price. It is set after opening, so the
    // press has to judge by the coins held at that moment.
    game.Player().iCoin = Support(SUPPORT::shield).iPrice - 1;
    SupportRow(SUPPORT::shield).buBuy->onClick.Invoke();
    EXPECT_TRUE(game.Ui().isShowing(POP_UP::note));
    EXPECT_EQ(Note::CurrentNote(), "not_enough_coin");
    EXPECT_TRUE(game.host.LogContains("not enough coin"));
    EXPECT_EQ(game.Player().iCoin, Support(SUPPORT::shield).iPrice - 1);
    EXPECT_EQ(Support(SUPPORT::shield).GetCurrentValue(), stock);
}

TEST(PackShop, RowsShowTheStorePriceTheDiscountAndWatchAdForTheFreePack) {
    MonetizedGame game;
    game.StartUp();
    OpenShop(game);
    EXPECT_EQ(PackRow(IAP::pack_FreeCoin).txtPrice->text, "WATCH AD");
    // A pack without a discount shows an empty text rather than "+0%"; pack_3 is the one with a
    // figure here.
    EXPECT_EQ(PackRow(IAP::pack_FreeCoin).txtSellOff->text, "");
    EXPECT_EQ(PackRow(IAP::pack_3).txtPrice->text, "$4.99");
    EXPECT_EQ(PackRow(IAP::pack_3).txtSellOff->text, "+20%");
    EXPECT_EQ(PackRow(IAP::pack_1).txtSellOff->text, "");
    EXPECT_EQ(PackRow(IAP::pack_5).txtPackName->text, "Dragon's Trove");
}

TEST(PackShop, ASoldPackLeavesTheShopOpenAndTheFreePackClosesIt) {
    MonetizedGame game;
    game.StartUp();
    OpenShop(game);
    PackRow(IAP::pack_4).buBuy->onClick.Invoke();
    EXPECT_TRUE(game.Ui().isShowing(POP_UP::shop));
    EXPECT_TRUE(game.Dialog().isOpen());
    EXPECT_EQ(game.Dialog().txtNotice->text, "Sandbox purchase \u2014 no money is charged");
    EXPECT_EQ(game.Dialog().txtPrice->text, "$9.99");
    game.host.Frames(1);
    // The sale is called off first, so the coin count taken next cannot be mixed up with it.
    game.Dialog().buCancel->onClick.Invoke();

    const std::int32_t before = game.Player().iCoin;
    PackRow(IAP::pack_FreeCoin).buBuy->onClick.Invoke();
    EXPECT_FALSE(game.Ui().isShowing(POP_UP::shop));
    // The press on the free pack only opens the video card; its coins are not paid yet.
    EXPECT_EQ(game.Player().iCoin, before);
    EXPECT_TRUE(game.Card().isOpen());
}

TEST(PackShop, WithoutAStoreSoldPacksShowUnavailableAndTheDollarPriceWhenNoPriceArrives) {
    MonetizedGame game(MonetizedGame::Settings{{"storeProvider", "none"}});
    game.StartUp();
    OpenShop(game);
    // Without a store there is no price to show, so a sold pack falls back on the fixed text,
    // while the free pack needs no store and keeps its own.
    EXPECT_EQ(PackRow(IAP::pack_2).txtPrice->text, ShopTrackIap::kUnavailableText);
    EXPECT_EQ(PackRow(IAP::pack_FreeCoin).txtPrice->text, "WATCH AD");
    // The dollar text is checked by a direct call, since no row shows it here. Decimals appear
    // only where the amount has them: 1.99 gives "1.99 $" and 5.0 gives "5 $".
    EXPECT_EQ(ShopTrackIap::DollarText(1.99f), "1.99 $");
    EXPECT_EQ(ShopTrackIap::DollarText(5.0f), "5 $");
}

TEST(PackShop, TheCloseButtonHidesTheShop) {
    MonetizedGame game;
    game.StartUp();
    OpenShop(game);
    game.PopupOf<Shop>(POP_UP::shop).buClose->onClick.Invoke();
    EXPECT_FALSE(game.Ui().isShowing(POP_UP::shop));
}
