/*
 * Acts out a store whose answers reach the listener only through m_post, not from inside
 * Initialize or InitiatePurchase. Each notification for the listener remembers m_generation and
 * does nothing if Initialize or Detach has raised it since. A purchase goes from InitiatePurchase
 * to the confirmer, then to Deliver or Fail. Deliver puts a purchase answered Pending into
 * m_unfinished, which the next successful initialisation empties again.
 */
#include "engine/platform/SandboxStore.h"

#include <cstdio>
#include <random>

#include "engine/core/Log.h"

namespace engine {

SandboxStore::SandboxStore(Poster post) : m_post(std::move(post)) {}

void SandboxStore::SetCatalog(std::map<std::string, CatalogEntry> catalog) { m_catalog = std::move(catalog); }

void SandboxStore::SetConfirmer(Confirmer confirmer) { m_confirmer = std::move(confirmer); }

std::string SandboxStore::PriceText(double dollars) {
    char text[32];
    std::snprintf(text, sizeof text, "$%.2f", dollars);
    return text;
}

void SandboxStore::Initialize(StoreListener& listener, const std::vector<ProductDefinition>& products) {
    m_listener = &listener;
    ++m_generation;
    m_products.clear();
    for (const ProductDefinition& definition : products) {
        Product product;
        product.definition = definition;
        // Filled in first because the catalog is searched by this id. A product not found there is
        // still listed, but buying it fails with ProductUnavailable.
        if (product.definition.storeSpecificId.empty()) product.definition.storeSpecificId = definition.id;
        if (auto entry = m_catalog.find(product.definition.storeSpecificId); entry != m_catalog.end()) {
            product.localizedTitle = entry->second.title;
            product.localizedPriceString = PriceText(entry->second.dollars);
            product.availableToPurchase = true;
        }
        m_products.push_back(std::move(product));
    }
    const unsigned generation = m_generation;
    m_post([this, generation] {
        if (generation != m_generation || !m_listener) return;
        m_listener->OnInitialized(*this, *this);
        // Purchases left unfinished by an earlier session arrive again once the game is ready.
        std::vector<Product> unfinished;
        // Deliver may put a purchase back into m_unfinished, so the loop runs over a separate list
        // and each purchase is offered once per initialisation.
        unfinished.swap(m_unfinished);
        for (Product& purchase : unfinished) Deliver(std::move(purchase));
    });
}

void SandboxStore::Detach(const StoreListener& listener) {
    // An earlier listener that goes away late must not cut off the one that replaced it.
    if (m_listener != &listener) return;
    m_listener = nullptr;
    ++m_generation;
    m_purchaseInFlight = false;
}

// The pointer leads into m_products and holds until the next Initialize rebuilds the list.
const Product* SandboxStore::WithID(std::string_view id) const {
    for (const Product& product : m_products) {
        if (product.definition.id == id || product.definition.storeSpecificId == id) return &product;
    }
    return nullptr;
}

std::vector<Product> SandboxStore::all() const { return m_products; }

void SandboxStore::InitiatePurchase(const Product& requested) {
    const Product* product = WithID(requested.definition.id);
    if (!product || !product->availableToPurchase) return Fail(requested, PurchaseFailureReason::ProductUnavailable);
    if (m_purchaseInFlight) return Fail(*product, PurchaseFailureReason::ExistingPurchasePending);
    if (!m_confirmer) {
        Log::Warning("sandbox store: no purchase dialog is installed, so '" + product->definition.id + "' cannot be bought");
        return Fail(*product, PurchaseFailureReason::PurchasingUnavailable);
    }
    // Raised before the confirmer runs, since it may answer at once; raised afterwards, the flag
    // would stay up and block later purchases.
    m_purchaseInFlight = true;
    const unsigned generation = m_generation;
    // The transaction id goes into this copy, so the listed product keeps none.
    Product purchase = *product;
    m_confirmer(*product, [this, generation, purchase](bool buy) mutable {
        if (generation != m_generation || !m_purchaseInFlight) return;
        m_purchaseInFlight = false;
        purchase.transactionID = NewTransactionId();
        if (!buy) return Fail(purchase, PurchaseFailureReason::UserCancelled);
        m_post([this, generation, purchase] {
            if (generation == m_generation && m_listener) Deliver(purchase);
        });
    });
}

void SandboxStore::RestoreTransactions(std::function<void(bool)> done) {
    // Not tied to the generation, so done hears the refusal even after a Detach.
    if (done) m_post([done] { done(false); });
}

void SandboxStore::Deliver(Product purchase) {
    // Reached when a handler detaches the listener while unfinished purchases are being delivered;
    // the rest are kept.
    if (!m_listener) {
        m_unfinished.push_back(std::move(purchase));
        return;
    }
    if (m_listener->ProcessPurchase(purchase) == PurchaseProcessingResult::Pending) m_unfinished.push_back(std::move(purchase));
}

void SandboxStore::Fail(const Product& product, PurchaseFailureReason reason) {
    const unsigned generation = m_generation;
    // Captures the product by value, as the caller's reference may be gone by the time this runs.
    m_post([this, generation, product, reason] {
        if (generation == m_generation && m_listener) m_listener->OnPurchaseFailed(product, reason);
    });
}

std::string SandboxStore::NewTransactionId() {
    // Ids must stay unique across runs, since the game remembers the ones it has credited; the
    // game's seeded generator would repeat them, so the device's entropy makes them.
    static std::random_device device;
    std::uniform_int_distribution<unsigned long long> draw;
    char text[48];
    // Two 64-bit draws give 32 hex digits; with the 8-character prefix and the ending zero that is
    // 41 of the 48 bytes.
    std::snprintf(text, sizeof text, "sandbox-%016llx%016llx", draw(device), draw(device));
    return text;
}

}  // namespace engine
