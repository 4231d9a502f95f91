/*
 * Drives the sandbox store through the listener interface and checks what the listener hears, in
 * which order and on which frame. InitializePurchasing and a purchase only start the work; the
 * result reaches the listener on a later frame, so checks follow a call to host.Frames. A purchase
 * first asks the confirmer, which parks its callback in the fixture's answer, and the test calls
 * that with true or false in the player's place. The last two tests choose the provider through a
 * setting instead, before the service is first fetched.
 */
#include <gtest/gtest.h>

#include <set>

#include "TestHost.h"
#include "engine/platform/Config.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/SandboxStore.h"

using namespace engine;

namespace {

/// Records every notification in order, answering purchases with a chosen result.
struct RecordingListener : StoreListener {
    // Each notification becomes one short text, so a test can compare the whole sequence, order
    // included, at once.
    std::vector<std::string> heard;
    // Products are kept by value, so a transaction id can still be read after the callback that
    // brought it.
    std::vector<Product> purchases;
    // Null until OnInitialized has run, so a test has to run a frame before it calls Buy.
    StoreController* controller = nullptr;
    PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;

    void OnInitializeFailed(InitializationFailureReason error) override { heard.push_back("failed:" + std::string(NameOf(error))); }
    PurchaseProcessingResult ProcessPurchase(const Product& product) override {
        heard.push_back("purchase:" + product.definition.id);
        purchases.push_back(product);
        return answer;
    }
    void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override {
        // Transaction ids differ from purchase to purchase, so only the presence of one is
        // recorded.
        heard.push_back("purchase failed:" + product.definition.id + ":" + std::string(NameOf(reason)) + ":" +
                        (product.transactionID.empty() ? "no id" : "id"));
    }
    void OnInitialized(StoreController& c, StoreExtensionProvider&) override {
        heard.push_back("initialized");
        controller = &c;
    }
};

struct SandboxFixture : ::testing::Test {
    TestHost host;
    // Taken from the host's scene, so host has to be declared above it: members are initialised in
    // order of declaration.
    PlatformServices& services = host.scene().GetService<PlatformServices>();
    RecordingListener listener;
    /// The dialog's pending answer; the test answers for the player.
    std::function<void(bool)> answer;

    void SetUp() override {
        ASSERT_NE(services.sandboxStore(), nullptr);
        // Two products have a price here but three are registered below; coins.unlisted is the one
        // the store does not know.
        services.sandboxStore()->SetCatalog({{"coins.small", {"Small Coins", 0.99}}, {"coins.big", {"Big Coins", 19.99}}});
        // The confirmer only stores the callback, so a purchase stays open until the test answers.
        services.sandboxStore()->SetConfirmer([this](const Product&, std::function<void(bool)> a) { answer = std::move(a); });
        services.InitializePurchasing(listener, {{"coins.small", "", ProductType::Consumable},
                                                 {"coins.big", "", ProductType::Consumable},
                                                 {"coins.unlisted", "", ProductType::Consumable}});
    }
    // Needs an initialised controller and a registered id, as WithID gives null for others and the
    // result is dereferenced.
    void Buy(const char* id) {
        listener.controller->InitiatePurchase(*listener.controller->WithID(id));
    }
};

}  // namespace

TEST_F(SandboxFixture, InitialisesOnTheNextFrameWithPricesForListedProductsOnly) {
    EXPECT_TRUE(listener.heard.empty()) << "notifications never arrive inside the call";
    host.Frames(1);
    ASSERT_EQ(listener.heard, std::vector<std::string>{"initialized"});
    const Product* big = listener.controller->WithID("coins.big");
    ASSERT_NE(big, nullptr);
    EXPECT_TRUE(big->availableToPurchase);
    EXPECT_EQ(big->localizedPriceString, "$19.99");
    EXPECT_EQ(big->localizedTitle, "Big Coins");
    // A registered product without a catalogue entry exists but cannot be bought; an id that was
    // never registered gives null.
    const Product* unlisted = listener.controller->WithID("coins.unlisted");
    ASSERT_NE(unlisted, nullptr);
    EXPECT_FALSE(unlisted->availableToPurchase);
    EXPECT_EQ(listener.controller->WithID("coins.none"), nullptr);
}

TEST_F(SandboxFixture, BuyDeliversOnePurchaseWithAFreshTransactionIdAndCancelFailsAsUserCancelled) {
    host.Frames(1);
    std::set<std::string> ids;
    for (int i = 0; i < 3; ++i) {
        Buy("coins.small");
        ASSERT_TRUE(answer) << "the dialog is asked before anything is bought";
        // The exchange empties answer before the callback runs, so the check above proves in each
        // round that a new dialog was opened.
        std::exchange(answer, nullptr)(true);
        host.Frames(1);
        ids.insert(listener.purchases.back().transactionID);
    }
    EXPECT_EQ(listener.purchases.size(), 3u);
    // A set drops duplicates, so three entries mean three different ids.
    EXPECT_EQ(ids.size(), 3u);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(ids.begin()->rfind("sandbox-", 0), 0u);

    listener.heard.clear();
    Buy("coins.big");
    std::exchange(answer, nullptr)(false);
    host.Frames(1);
    // A cancelled purchase already has a transaction id, unlike the refusals in the next test,
    // which never reach the dialog.
    EXPECT_EQ(listener.heard, std::vector<std::string>{"purchase failed:coins.big:UserCancelled:id"});
}

TEST_F(SandboxFixture, RefusesUnlistedProductsAndASecondPurchaseWhileOneWaits) {
    host.Frames(1);
    listener.heard.clear();
    Buy("coins.unlisted");
    EXPECT_FALSE(answer);
    Buy("coins.small");
    Buy("coins.big");
    host.Frames(1);
    // Both refusals arrive in the order of the calls, while coins.small stays silent because its
    // dialog is still open.
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"purchase failed:coins.unlisted:ProductUnavailable:no id",
                                                        "purchase failed:coins.big:ExistingPurchasePending:no id"}));
    // The refused second purchase has not disturbed the first, which can still be confirmed.
    std::exchange(answer, nullptr)(true);
    host.Frames(1);
    EXPECT_EQ(listener.heard.back(), "purchase:coins.small");
}

TEST_F(SandboxFixture, APendingPurchaseComesAgainWithTheSameIdAtTheNextStart) {
    host.Frames(1);
    listener.answer = PurchaseProcessingResult::Pending;
    Buy("coins.small");
    std::exchange(answer, nullptr)(true);
    host.Frames(1);
    ASSERT_EQ(listener.purchases.size(), 1u);
    listener.answer = PurchaseProcessingResult::Complete;
    // Initialising again on the same services plays the part of a restart. The purchase answered
    // with Pending is delivered again, is completed this time, and so stays away at the third
    // start.
    services.InitializePurchasing(listener, {{"coins.small", "", ProductType::Consumable}});
    host.Frames(1);
    ASSERT_EQ(listener.purchases.size(), 2u);
    EXPECT_EQ(listener.purchases[1].transactionID, listener.purchases[0].transactionID);
    services.InitializePurchasing(listener, {{"coins.small", "", ProductType::Consumable}});
    host.Frames(1);
    EXPECT_EQ(listener.purchases.size(), 2u) << "a completed purchase is not delivered again";
}

TEST_F(SandboxFixture, ADetachedListenerHearsNothingMore) {
    // SetUp has already started the initialisation, so detaching must also stop the notification
    // that is on its way.
    services.DetachStoreListener(listener);
    host.Frames(2);
    EXPECT_TRUE(listener.heard.empty());
}

TEST(StoreProvider, NoneFailsInitialisationAsPurchasingUnavailable) {
    TestHost host;
    // The setting must be in place when GetService first creates the service. It can be cleared
    // straight afterwards, which keeps it from reaching later tests.
    Config::Override(PlatformServices::kStoreProviderSetting, "none");
    auto& services = host.scene().GetService<PlatformServices>();
    Config::Clear();
    EXPECT_EQ(services.sandboxStore(), nullptr);
    RecordingListener listener;
    services.InitializePurchasing(listener, {{"coins.small", "", ProductType::Consumable}});
    host.Frames(1);
    // Without a store the listener still gets an answer, so its owner is not left waiting.
    EXPECT_EQ(listener.heard, std::vector<std::string>{"failed:PurchasingUnavailable"});
}

TEST(StoreProvider, AnUnknownNameIsLoggedAndMeansNoStore) {
    TestHost host;
    Config::Override(PlatformServices::kStoreProviderSetting, "playstore");
    auto& services = host.scene().GetService<PlatformServices>();
    Config::Clear();
    EXPECT_EQ(services.sandboxStore(), nullptr);
    EXPECT_TRUE(host.LogContains("storeProvider \"playstore\" is not a provider"));
}
