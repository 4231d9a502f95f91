/*
 * Follows a coin pack from Buy through the store and the sandbox dialog to ProcessPurchase, which
 * adds the coins, saves them and records the transaction id. A result of Complete means the
 * purchase is settled, and Pending means the store should deliver it again. Some tests go the
 * whole way with BuyAndAnswer; others hand ProcessPurchase a product built by Purchase, to repeat
 * a delivery or to send one that must fail. StartUp comes first in each test, because the store
 * needs time to start. Balances are compared with a value read just before the purchase, or with a
 * known amount after a reset.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "MonetizedGame.h"
#include "data/StoredNames.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Store.h"
#include "engine/ui/Button.h"
#include "monetization/InAppPurchaseManager.h"
#include "monetization/PurchaseLedger.h"

using IAP = TheEnumManager::IAP_PACKAGE;

namespace {

// The pack must be in the manager's list, as the pointer is dereferenced without a check. The
// reference points into live game data, so it should not be kept across a replacement of
// m_IapMananger.
IAPdata& Pack(IAP pack) { return *TheDataManager::Instance->m_IapMananger.GetIapPack(pack); }

/// Buys the pack through the store and answers the sandbox dialog as the player would.
void BuyAndAnswer(MonetizedGame& game, IAP pack, bool buy) {
    Pack(pack).Buy();
    ASSERT_TRUE(game.Dialog().isOpen());
    // One frame passes between the dialog's opening and the press, and another before the outcome
    // is read.
    game.host.Frames(1);
    (buy ? game.Dialog().buBuy : game.Dialog().buCancel)->onClick.Invoke();
    game.host.Frames(1);
    EXPECT_FALSE(game.Dialog().isOpen());
}

/// A purchase notification as the store sends it.
engine::Product Purchase(const std::string& productId, const std::string& transaction) {
    engine::Product product;
    product.definition = {productId, productId, engine::ProductType::Consumable};
    product.transactionID = transaction;
    return product;
}

// Returns the id of the one credited transaction, which tests need because the store chooses it.
// The "[]" default makes a missing key parse as an empty list, so the size check fails cleanly and
// an empty string comes back instead of a parse error.
std::string OnlyCreditedTransaction() {
    const auto ids = nlohmann::json::parse(engine::PlayerPrefs::GetString(StoredNames::kProcessedTransactions, "[]"));
    EXPECT_EQ(ids.size(), 1u);
    return ids.empty() ? std::string() : ids[0].get<std::string>();
}

// Two records share the kind pack_1 but differ in product id and in coins, 100 against 900, so the
// balance tells which one paid.
IapManager TwoPacksOfOneKind() {
    IapManager packs;
    packs.LIST_IAP_IN_GAME.push_back({IAP::pack_1, "First", "", "store.first", 0.99f, 0, 100});
    packs.LIST_IAP_IN_GAME.push_back({IAP::pack_1, "Second", "", "store.second", 1.99f, 0, 900});
    return packs;
}

}  // namespace

TEST(StorePurchase, TheSandboxStoreStartsWithEverySoldPackAtItsDollarPrice) {
    MonetizedGame game;
    game.StartUp();
    EXPECT_EQ(game.host.LogCount("OnInitialized: PASS"), 1);
    ASSERT_NE(InAppPurchaseManager::m_StoreController, nullptr);
    const auto products = InAppPurchaseManager::m_StoreController->all();
    ASSERT_EQ(products.size(), 5u) << "the free-coin pack, with no product id, is not registered";
    EXPECT_EQ(products[2].definition.id, "arcfall.coins.pack3");
    EXPECT_EQ(products[2].localizedPriceString, "$4.99");
}

TEST(StorePurchase, ACompletedPurchaseCreditsOnceAndSavesThoughTheStoreRepeatsItBeforeAndAfterARestart) {
    // These three live outside the block because they carry the first run's results into the
    // second game, after the first has been destroyed.
    MonetizedGame::DataFiles files;
    std::string transaction;
    std::int32_t credited = 0;
    {
        MonetizedGame game;
        game.StartUp();
        const std::int32_t before = game.Player().iCoin;
        BuyAndAnswer(game, IAP::pack_2, true);
        EXPECT_TRUE(game.host.LogContains("Purchasing product asychronously: 'arcfall.coins.pack2'"));
        credited = game.Player().iCoin;
        EXPECT_EQ(credited, before + 1100);
        transaction = OnlyCreditedTransaction();
        // The store's repeat is imitated with the same transaction id. It is answered Complete, so
        // it is settled, yet the balance stays at before + 1100.
        EXPECT_EQ(InAppPurchaseManager::Instance->ProcessPurchase(Purchase("arcfall.coins.pack2", transaction)),
                  engine::PurchaseProcessingResult::Complete);
        EXPECT_EQ(game.Player().iCoin, credited);
        EXPECT_TRUE(game.host.LogContains("was credited before"));
        // The files are copied after the credit, so the restarted game finds both the coins and
        // the list of credited transactions.
        files = game.Files();
    }
    MonetizedGame restarted(MonetizedGame::Settings{}, TheDataManager::MODE::Release, files);
    restarted.StartUp();
    EXPECT_EQ(restarted.Player().iCoin, credited) << "the coins were in the save file";
    InAppPurchaseManager::Instance->ProcessPurchase(Purchase("arcfall.coins.pack2", transaction));
    EXPECT_EQ(restarted.Player().iCoin, credited);
    // A new transaction of the same pack is a new purchase.
    InAppPurchaseManager::Instance->ProcessPurchase(Purchase("arcfall.coins.pack2", "another"));
    EXPECT_EQ(restarted.Player().iCoin, credited + 1100);
}

TEST(StorePurchase, EverySoldPackCreditsItsOwnCoinsAndSavesThem) {
    MonetizedGame game;
    game.StartUp();
    for (IAP pack : {IAP::pack_1, IAP::pack_2, IAP::pack_3, IAP::pack_4, IAP::pack_5}) {
        SCOPED_TRACE(TheEnumManager::ToName(pack));
        // Read anew in each round, since the balance grows with every pack.
        const std::int32_t before = game.Player().iCoin;
        BuyAndAnswer(game, pack, true);
        EXPECT_EQ(game.Player().iCoin, before + Pack(pack).iCoinToAdd);
        EXPECT_EQ(game.SavedCoins(), game.Player().iCoin);
    }
    // Five ids after five purchases: each one was recorded under its own transaction id.
    EXPECT_EQ(nlohmann::json::parse(engine::PlayerPrefs::GetString(StoredNames::kProcessedTransactions)).size(), 5u);
}

TEST(StorePurchase, APurchaseWhoseCoinsCannotBeSavedCreditsNothingAndStaysPending) {
    MonetizedGame game;
    game.StartUp();
    const std::int32_t before = game.Player().iCoin;
    // This is a reference, so assigning to it redirects the manager's saving; the real path is
    // copied first to be put back later.
    std::string& savePath = TheDataManager::Instance->PATH_OF_PLAYER_DATA_XML;
    const std::string path = savePath;
    // A plain file where the save folder should be: every write fails.
    ASSERT_TRUE(engine::WriteFileAtomically(game.host.dataDir() + "/blocked", "x"));
    savePath = game.host.dataDir() + "/blocked/PlayerData.xml";
    EXPECT_EQ(InAppPurchaseManager::Instance->ProcessPurchase(Purchase("arcfall.coins.pack1", "t1")),
              engine::PurchaseProcessingResult::Pending);
    EXPECT_EQ(game.Player().iCoin, before);
    // The id must stay out of the ledger when saving fails. Had t1 been recorded, the second
    // delivery would count as a repeat and the player would never get the 500 coins.
    EXPECT_FALSE(PurchaseLedger::Contains("t1"));

    savePath = path;
    EXPECT_EQ(InAppPurchaseManager::Instance->ProcessPurchase(Purchase("arcfall.coins.pack1", "t1")),
              engine::PurchaseProcessingResult::Complete)
        << "delivered again once saving works";
    EXPECT_EQ(game.Player().iCoin, before + 500);
    EXPECT_EQ(game.SavedCoins(), before + 500);
}

TEST(StorePurchase, CancelAndStoreFailureCreditNothing) {
    MonetizedGame game;
    game.StartUp();
    const std::int32_t before = game.Player().iCoin;
    BuyAndAnswer(game, IAP::pack_1, false);
    EXPECT_TRUE(game.host.LogContains("OnPurchaseFailed: FAIL. Product: 'arcfall.coins.pack1', PurchaseFailureReason: UserCancelled"));
    // The sandbox dialog only offers buying or cancelling, so a declined payment is reported to
    // the manager by hand.
    InAppPurchaseManager::Instance->OnPurchaseFailed(Purchase("arcfall.coins.pack3", "t"), engine::PurchaseFailureReason::PaymentDeclined);
    EXPECT_TRUE(game.host.LogContains("PurchaseFailureReason: PaymentDeclined"));
    EXPECT_EQ(game.Player().iCoin, before);
    // The key itself must be missing: a failed purchase does not even write an empty list.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(StoredNames::kProcessedTransactions));
}

TEST(StorePurchase, ADebugBuildGrantsAtOnceWithoutTheStore) {
    MonetizedGame game(MonetizedGame::Settings{}, TheDataManager::MODE::Debug);
    game.StartUp();
    const std::int32_t before = game.Player().iCoin;
    // The log is emptied so that the save message below can only come from this purchase and not
    // from start-up.
    game.host.ClearLog();
    Pack(IAP::pack_3).Buy();
    EXPECT_FALSE(game.Dialog().isOpen());
    EXPECT_EQ(game.Player().iCoin, before + 3000);
    EXPECT_TRUE(game.host.LogContains("SERIALZER: SAVE DONE!!!!"));
    EXPECT_FALSE(game.host.LogContains("Purchasing product"));
}

TEST(StorePurchase, AnUnrecognisedProductIsLeftPendingWithoutCoinsAndItsIdLoggedEscaped) {
    MonetizedGame game;
    game.StartUp();
    const std::int32_t before = game.Player().iCoin;
    // The id differs from a real one only in its capitals, which shows that product ids are
    // matched case-sensitively. It stays Pending and out of the ledger, so it is not taken for a
    // credited purchase.
    EXPECT_EQ(InAppPurchaseManager::Instance->ProcessPurchase(Purchase("arcfall.coins.PACK1", "t1")),
              engine::PurchaseProcessingResult::Pending);
    EXPECT_TRUE(game.host.LogContains("ProcessPurchase: FAIL. Unrecognized product: 'arcfall.coins.PACK1'"));
    EXPECT_EQ(game.Player().iCoin, before);
    EXPECT_FALSE(PurchaseLedger::Contains("t1"));

    // An unescaped line break would put "ProcessPurchase: PASS" on a log line of its own, where it
    // would read like a success. The log must hold a backslash and an n instead.
    InAppPurchaseManager::Instance->ProcessPurchase(Purchase("odd\nProcessPurchase: PASS", "t2"));
    EXPECT_TRUE(game.host.LogContains("Unrecognized product: 'odd\\nProcessPurchase: PASS'"));
    EXPECT_EQ(game.Player().iCoin, before);
}

TEST(StorePurchase, OfTwoRecordsOfOneKindOnlyTheFirstPaysThoughBothAreRegistered) {
    MonetizedGame game;
    game.StartUp();
    // The packs are replaced before InitializePurchasing so that the store registers the new
    // records.
    TheDataManager::Instance->m_IapMananger = TwoPacksOfOneKind();
    // With the old controller cleared, the non-null check after the next frame proves that a new
    // one has arrived.
    InAppPurchaseManager::m_StoreController = nullptr;
    InAppPurchaseManager::Instance->InitializePurchasing();
    game.host.Frames(1);
    ASSERT_NE(InAppPurchaseManager::m_StoreController, nullptr);
    EXPECT_NE(InAppPurchaseManager::m_StoreController->WithID("store.first"), nullptr);
    EXPECT_NE(InAppPurchaseManager::m_StoreController->WithID("store.second"), nullptr);
    const std::int32_t before = game.Player().iCoin;
    InAppPurchaseManager::Instance->ProcessPurchase(Purchase("store.first", "a"));
    EXPECT_EQ(game.Player().iCoin, before + 100);
    // Although store.second is registered, looking up its kind leads to the first record, whose
    // product id is different. It is therefore unrecognized, and the balance stays at before + 100
    // instead of rising by another 900.
    InAppPurchaseManager::Instance->ProcessPurchase(Purchase("store.second", "b"));
    EXPECT_EQ(game.Player().iCoin, before + 100);
    EXPECT_TRUE(game.host.LogContains("ProcessPurchase: FAIL. Unrecognized product: 'store.second'"));
}

TEST(StorePurchase, WithoutAStoreTheStartFailsAndBuyingIsRefused) {
    MonetizedGame game(MonetizedGame::Settings{{"storeProvider", "none"}});
    game.StartUp();
    EXPECT_TRUE(game.host.LogContains("OnInitializeFailed InitializationFailureReason:PurchasingUnavailable"));
    EXPECT_TRUE(InAppPurchaseManager::IsUnavailable());
    // The refusal comes from the purchase manager, which logs it; RestorePurchases is turned away
    // for the same reason.
    Pack(IAP::pack_1).Buy();
    EXPECT_TRUE(game.host.LogContains("BuyProductID FAIL. Not initialized."));
    InAppPurchaseManager::Instance->RestorePurchases();
    EXPECT_TRUE(game.host.LogContains("RestorePurchases FAIL. Not initialized."));
}

// Here the store has started, so the refusal is about the platform and not about initialization.
// The expected text names LinuxPlayer, so the test depends on the platform reported at run time.
TEST(StorePurchase, RestoreIsRefusedOnThisPlatform) {
    MonetizedGame game;
    game.StartUp();
    InAppPurchaseManager::Instance->RestorePurchases();
    EXPECT_TRUE(game.host.LogContains("RestorePurchases FAIL. Not supported on this platform. Current = LinuxPlayer"));
}

TEST(StorePurchase, AResetOfProgressKeepsTheCreditedTransactions) {
    MonetizedGame game;
    game.StartUp();
    BuyAndAnswer(game, IAP::pack_1, true);
    const std::string transaction = OnlyCreditedTransaction();
    TheDataManager::Instance->ResetGame();
    game.host.Seconds(0.5);
    // The reset takes the bought 500 coins away and leaves the starting 200.
    EXPECT_EQ(game.Player().iCoin, 200);
    // The preferences are unloaded first so that the ledger does not answer from what was loaded
    // before the reset.
    engine::PlayerPrefs::Unload();
    EXPECT_TRUE(PurchaseLedger::Contains(transaction));
    // A repeat of the old transaction after the reset must still pay nothing: the balance stays at
    // 200 instead of becoming 700.
    InAppPurchaseManager::Instance->ProcessPurchase(Purchase("arcfall.coins.pack1", transaction));
    EXPECT_EQ(game.Player().iCoin, 200);
}
