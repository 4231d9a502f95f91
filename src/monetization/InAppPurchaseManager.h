#pragma once
#include <string>

#include "battle/flow/TheEnumManager.h"
#include "engine/core/Component.h"
#include "engine/platform/Store.h"

class IAPdata;

/// Sells the coin packs through the platform store: registers every pack with a store product as a
/// consumable, starts purchases, and credits a completed purchase's coins to the player's purse.
/// Each store transaction is credited once: its id is remembered (PurchaseLedger) right after the
/// coins are saved, so a repeated notification, now or after a restart, is answered complete
/// without paying out again. A purchase whose coins cannot be saved is credited nothing and left
/// pending, for the store to deliver again.
///
/// Long-lived: the first instance registers itself; a later one removes only itself.
class InAppPurchaseManager : public engine::Component, public engine::StoreListener {
public:
    static inline InAppPurchaseManager* Instance = nullptr;
    /// Set when the store reports that it is initialised; none before and after a failed start.
    static inline engine::StoreController* m_StoreController = nullptr;
    static inline engine::StoreExtensionProvider* m_StoreExtensionProvider = nullptr;

    /// The store reported that it cannot start: the packs cannot be bought in this run.
    static bool IsUnavailable() { return s_initializeFailed; }

    /// Registers the packs with the store; nothing when it is initialised already.
    void InitializePurchasing();
    /// Buys the first pack of that kind (nothing when there is none).
    void BuyIAP(TheEnumManager::IAP_PACKAGE _iapPack);
    void BuyProductID(const std::string& productId);
    /// Asks the store to deliver earlier purchases again, where it keeps any.
    void RestorePurchases();

    void OnInitializeFailed(engine::InitializationFailureReason error) override;
    engine::PurchaseProcessingResult ProcessPurchase(const engine::Product& product) override;
    void OnPurchaseFailed(const engine::Product& product, engine::PurchaseFailureReason failureReason) override;
    void OnInitialized(engine::StoreController& controller, engine::StoreExtensionProvider& extensions) override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static bool IsInitialized();
    /// Grants a purchased pack and remembers its transaction; Pending (nothing credited) when the
    /// coins could not be saved.
    static engine::PurchaseProcessingResult Credit(IAPdata& pack, const std::string& transaction);
    static inline bool s_initializeFailed = false;
    bool m_isDuplicate = false;
};
