/*
 * Connects the game's pack list to the platform store and turns its purchases into coins. Start
 * registers the products, and the store answers through OnInitialized or OnInitializeFailed;
 * buying is refused until both static store pointers are set. A purchase goes from BuyIAP through
 * BuyProductID to the store and comes back in ProcessPurchase, which consults PurchaseLedger,
 * finds the pack by product id and leaves the payout to Credit. The Complete or Pending it returns
 * tells the store whether the purchase is settled.
 */
#include "monetization/InAppPurchaseManager.h"

#include "battle/flow/TheEventManager.h"
#include "data/TheDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideText.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlatformServices.h"
#include "monetization/PurchaseLedger.h"

using engine::Log;

void InAppPurchaseManager::Awake() {
    if (Instance && Instance != this) {
        // Keeps Start from registering this instance with the store, and OnDestroy from clearing
        // the state that belongs to the first one.
        m_isDuplicate = true;
        scene().Destroy(*this);
        return;
    }
    Instance = this;
}

void InAppPurchaseManager::Start() {
    if (!m_isDuplicate && !m_StoreController) InitializePurchasing();
}

void InAppPurchaseManager::OnDestroy() {
    if (m_isDuplicate || Instance != this) return;
    // InitializePurchasing gave the store a reference to this object as its listener, so it has to
    // be detached before the object goes.
    if (auto* services = scene().FindService<engine::PlatformServices>()) services->DetachStoreListener(*this);
    Instance = nullptr;
    // These are static and would outlive the component. Start initialises only while the
    // controller is null, so a later instance depends on this reset.
    m_StoreController = nullptr;
    m_StoreExtensionProvider = nullptr;
    s_initializeFailed = false;
}

bool InAppPurchaseManager::IsInitialized() { return m_StoreController && m_StoreExtensionProvider; }

void InAppPurchaseManager::InitializePurchasing() {
    // Without the data manager there is no pack list to register; the store stays uninitialised
    // and a later call can still start it.
    if (IsInitialized() || !TheDataManager::Instance) return;
    std::vector<engine::ProductDefinition> products;
    for (const IAPdata& record : TheDataManager::Instance->m_IapMananger.LIST_IAP_IN_GAME) {
        // The same key serves as the product's general id and its store id, which lets
        // ProcessPurchase compare definition.id with strIdKeyStore. A consumable can be bought
        // repeatedly.
        if (!record.strIdKeyStore.empty()) products.push_back({record.strIdKeyStore, record.strIdKeyStore, engine::ProductType::Consumable});
    }
    scene().GetService<engine::PlatformServices>().InitializePurchasing(*this, products);
}

void InAppPurchaseManager::OnInitialized(engine::StoreController& controller, engine::StoreExtensionProvider& extensions) {
    Log::Info("OnInitialized: PASS");
    m_StoreController = &controller;
    m_StoreExtensionProvider = &extensions;
    s_initializeFailed = false;
}

void InAppPurchaseManager::OnInitializeFailed(engine::InitializationFailureReason error) {
    Log::Info("OnInitializeFailed InitializationFailureReason:" + std::string(engine::NameOf(error)));
    // The store pointers stay as they are, so after a failed first start BuyProductID and
    // RestorePurchases keep refusing.
    s_initializeFailed = true;
}

void InAppPurchaseManager::BuyIAP(TheEnumManager::IAP_PACKAGE _iapPack) {
    if (!TheDataManager::Instance) return;
    if (const IAPdata* record = TheDataManager::Instance->m_IapMananger.GetIapPack(_iapPack)) BuyProductID(record->strIdKeyStore);
}

void InAppPurchaseManager::BuyProductID(const std::string& productId) {
    if (!IsInitialized()) {
        Log::Info("BuyProductID FAIL. Not initialized.");
        return;
    }
    const engine::Product* product = m_StoreController->WithID(productId);
    if (product && product->availableToPurchase) {
        Log::Info("Purchasing product asychronously: '" + product->definition.id + "'");
        // This only starts the purchase. No coins are given here; they wait for the store to call
        // ProcessPurchase.
        m_StoreController->InitiatePurchase(*product);
    } else {
        Log::Info("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
    }
}

engine::PurchaseProcessingResult InAppPurchaseManager::ProcessPurchase(const engine::Product& product) {
    const std::string& id = product.definition.id;
    const std::string& transaction = product.transactionID;
    // An empty transaction id cannot identify a purchase, so it is neither looked up here nor
    // recorded by Credit.
    if (!transaction.empty() && PurchaseLedger::Contains(transaction)) {
        Log::Info("ProcessPurchase: transaction '" + engine::LogText(transaction) + "' of '" + engine::LogText(id) +
                  "' was credited before; completed again without coins");
        return engine::PurchaseProcessingResult::Complete;
    }
    // With no data manager the search is skipped and the purchase stays pending.
    IapManager* packs = TheDataManager::Instance ? &TheDataManager::Instance->m_IapMananger : nullptr;
    if (packs) {
        for (const IAPdata& record : packs->LIST_IAP_IN_GAME) {
            // Only the first record of each kind can match: a second record of the same kind is
            // registered with the store but never pays out.
            IAPdata* first = packs->GetIapPack(record.eIapPackage);
            if (!first || first->strIdKeyStore != id) continue;
            return Credit(*first, transaction);
        }
    }
    // Completing it would tell the store the player got what was paid for: left pending, it stays
    // the store's to deliver again (or refund) once a pack names it.
    Log::Info("ProcessPurchase: FAIL. Unrecognized product: '" + engine::LogText(id) + "'");
    return engine::PurchaseProcessingResult::Pending;
}

// Needs TheDataManager::Instance to exist; ProcessPurchase gets here only after finding the pack
// in its list.
engine::PurchaseProcessingResult InAppPurchaseManager::Credit(IAPdata& pack, const std::string& transaction) {
    ThePlayerData& player = TheDataManager::Instance->THE_DATA_PLAYER;
    // Read before the pack is granted, so a failed save can be undone: a purse of 500 raised to
    // 800 in memory goes back to 500.
    const std::int32_t before = player.iCoin;
    if (!pack.Get()) {
        // Coins that only live in memory would go with the next crash, after the store had forgotten
        // the purchase: take them back and leave it pending, so the store delivers it again.
        player.iCoin = before;
        // Posted after the balance is put back, so listeners that read the purse now see the
        // restored amount.
        TheEventManager::PostGameEvent_OnUpdateInfo();
        Log::Error("ProcessPurchase: the coins of '" + pack.strIdKeyStore + "' could not be saved; left pending for the store to deliver again");
        return engine::PurchaseProcessingResult::Pending;
    }
    // After the coin save: a crash between the two can credit once more, never lose a pack.
    if (!transaction.empty()) PurchaseLedger::Record(transaction);
    // Complete even if the ledger could not be written: the coins are saved, and Pending would
    // have the store deliver the same purchase again.
    return engine::PurchaseProcessingResult::Complete;
}

// There is nothing to take back, since coins are added only in Credit.
void InAppPurchaseManager::OnPurchaseFailed(const engine::Product& product, engine::PurchaseFailureReason failureReason) {
    Log::Info("OnPurchaseFailed: FAIL. Product: '" + engine::LogText(product.definition.storeSpecificId) +
              "', PurchaseFailureReason: " + std::string(engine::NameOf(failureReason)));
}

void InAppPurchaseManager::RestorePurchases() {
    if (!IsInitialized()) {
        Log::Info("RestorePurchases FAIL. Not initialized.");
        return;
    }
    if (!m_StoreExtensionProvider->CanRestoreTransactions()) {
        Log::Info("RestorePurchases FAIL. Not supported on this platform. Current = " + std::string(engine::Application::platform()));
        return;
    }
    Log::Info("RestorePurchases started ...");
    // The callback captures nothing, so it does not depend on this component still being alive.
    // Its result is only logged.
    m_StoreExtensionProvider->RestoreTransactions([](bool result) {
        Log::Info(std::string("RestorePurchases continuing: ") + (result ? "True" : "False") +
                  ". If no further messages, no purchases available to restore.");
    });
}
