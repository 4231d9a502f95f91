#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Store.h"

namespace engine {

/// A store that charges nothing, for machines without a platform store. Its products and prices
/// come from a catalog the program gives it; every purchase asks a confirmation (a dialog the
/// program supplies) and then reports a completed purchase with a fresh transaction id, or a
/// cancelled one. A purchase the listener leaves pending is delivered again at the next
/// initialisation, as a real store does after a crash.
class SandboxStore : public StoreController, public StoreExtensionProvider {
public:
    /// What the store sells of one product.
    struct CatalogEntry {
        std::string title;
        /// Price in US dollars, >= 0.
        double dollars = 0.0;
    };
    /// Asks the player to confirm the purchase of the product; answer(true) buys, answer(false)
    /// cancels. May answer at once or frames later.
    using Confirmer = std::function<void(const Product& product, std::function<void(bool buy)> answer)>;
    /// Queues a notification for delivery on the main thread at the next frame.
    using Poster = std::function<void(std::function<void()> notification)>;

    explicit SandboxStore(Poster post);

    void SetCatalog(std::map<std::string, CatalogEntry> catalog);
    void SetConfirmer(Confirmer confirmer);

    /// Makes the products the game asks for (those missing from the catalog are not purchasable)
    /// and reports OnInitialized at the next frame.
    void Initialize(StoreListener& listener, const std::vector<ProductDefinition>& products);
    /// Forgets the listener; notifications still queued for it are dropped.
    void Detach(const StoreListener& listener);
    /// The price text a player sees for a dollar amount ("$4.99").
    static std::string PriceText(double dollars);

    const Product* WithID(std::string_view id) const override;
    std::vector<Product> all() const override;
    void InitiatePurchase(const Product& product) override;

    /// The sandbox keeps no purchase history to restore.
    bool CanRestoreTransactions() const override { return false; }
    void RestoreTransactions(std::function<void(bool)> done) override;

private:
    /// Delivers the purchase and keeps it for the next initialisation unless it was completed.
    void Deliver(Product purchase);
    void Fail(const Product& product, PurchaseFailureReason reason);
    static std::string NewTransactionId();

    Poster m_post;
    Confirmer m_confirmer;
    std::map<std::string, CatalogEntry> m_catalog;
    std::vector<Product> m_products;
    /// Purchases the listener answered Pending.
    std::vector<Product> m_unfinished;
    StoreListener* m_listener = nullptr;
    /// Raised by Initialize and Detach, so a notification queued before them is dropped.
    unsigned m_generation = 0;
    bool m_purchaseInFlight = false;
};

}  // namespace engine
