#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The store-purchasing interface a platform store (or a stand-in) sits behind: the game lists its
/// products, the store answers through a listener, and every purchase carries the store's own
/// transaction id. Notifications arrive on the main thread, never from inside the call that caused
/// them.

enum class ProductType : std::int32_t { Consumable = 0, NonConsumable, Subscription };

enum class InitializationFailureReason : std::int32_t { PurchasingUnavailable = 0, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason : std::int32_t {
    PurchasingUnavailable = 0,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};

/// What the game tells the store after a purchase notification: Complete consumes it; Pending
/// asks the store to deliver it again later.
enum class PurchaseProcessingResult : std::int32_t { Complete = 0, Pending };

std::string_view NameOf(InitializationFailureReason reason);
std::string_view NameOf(PurchaseFailureReason reason);

struct ProductDefinition {
    /// The game's id of the product.
    std::string id;
    /// The id the store itself uses; the same as id unless a store maps it.
    std::string storeSpecificId;
    ProductType type = ProductType::Consumable;
};

struct Product {
    ProductDefinition definition;
    /// The price in the player's currency, as the store words it ("0,99 €"); empty until known.
    std::string localizedPriceString;
    std::string localizedTitle;
    bool availableToPurchase = false;
    /// The store's id of the purchase being delivered; empty outside a purchase notification.
    std::string transactionID;
};

class StoreController;
class StoreExtensionProvider;

/// The game's side of the store. Every handler runs on the main thread.
class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void OnInitializeFailed(InitializationFailureReason error) = 0;
    /// A completed purchase (or one the store delivers again); product.transactionID names it.
    virtual PurchaseProcessingResult ProcessPurchase(const Product& product) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
    virtual void OnInitialized(StoreController& controller, StoreExtensionProvider& extensions) = 0;
};

/// The products of an initialised store and the purchase operation.
class StoreController {
public:
    virtual ~StoreController() = default;
    /// The product with this id (or store-specific id), or nullptr.
    virtual const Product* WithID(std::string_view id) const = 0;
    virtual std::vector<Product> all() const = 0;
    /// Starts the store's purchase flow; the listener hears the outcome later.
    virtual void InitiatePurchase(const Product& product) = 0;
};

/// Store-specific extras. Only stores that keep a purchase history offer a restore.
class StoreExtensionProvider {
public:
    virtual ~StoreExtensionProvider() = default;
    /// Whether this store can deliver earlier purchases again.
    virtual bool CanRestoreTransactions() const = 0;
    /// Delivers earlier purchases to the listener again; done(true) when the store accepted the request.
    virtual void RestoreTransactions(std::function<void(bool)> done) = 0;
};

}  // namespace engine
