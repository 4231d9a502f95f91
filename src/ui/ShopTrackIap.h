#pragma once
#include <string>

#include "battle/flow/TheEnumManager.h"
#include "engine/core/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class IAPdata;

/// One coin-pack row of the shop: the pack's name, description, discount and price, filled once
/// before its first frame; the price turns into the store's own price text once the store has
/// one. The free-coin pack is paid for by a rewarded video instead.
class ShopTrackIap : public engine::Component {
public:
    TheEnumManager::IAP_PACKAGE eIapPack = TheEnumManager::IAP_PACKAGE::pack_1;
    engine::Ref<engine::Text> txtPackName;
    engine::Ref<engine::Text> txtContent;
    /// "WATCH AD", or the price.
    engine::Ref<engine::Text> txtPrice;
    /// The discount, or empty.
    engine::Ref<engine::Text> txtSellOff;
    /// Taken from the row's own object before the first frame.
    engine::Ref<engine::Button> buBuy;

    /// The price text of a pack while the store cannot start.
    static constexpr const char* kUnavailableText = "UNAVAILABLE";

    /// The dollar price as the row first shows it ("4.99 $").
    static std::string DollarText(float dollars);

    void Buy();
    void Start() override;

private:
    /// The pack record, looked up in the data root (which outlives every row).
    IAPdata* m_IapData() const;
    /// Replaces the dollar price with the store's price text, when the store has one for the pack.
    void ShowStorePrice();
};
