/*
 * Fills one coin-pack row at Start and passes its click on to the pack's own Buy. The price text
 * is settled in stages: a fixed label for the free-coin pack, otherwise the dollar price or the
 * unavailable label, which the store's localized price then replaces if there is one.
 */
#include "ui/ShopTrackIap.h"

#include <charconv>

#include "data/TheDataManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "monetization/InAppPurchaseManager.h"
#include "ui/TheUiManager.h"

using IAP_PACKAGE = TheEnumManager::IAP_PACKAGE;

IAPdata* ShopTrackIap::m_IapData() const {
    return TheDataManager::Instance ? TheDataManager::Instance->m_IapMananger.GetIapPack(eIapPack) : nullptr;
}

std::string ShopTrackIap::DollarText(float dollars) {
    // The shortest form that reads back as the same float: 0.99 shows as "0.99", 5 as "5".
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, dollars).ptr;
    // to_chars writes no terminating zero, so the string ends at the pointer it returned.
    return std::string(text, end) + " $";
}

void ShopTrackIap::Start() {
    buBuy = engine::Ref<engine::Button>(gameObject().GetComponent<engine::Button>());
    const IAPdata* pack = m_IapData();
    // Without a pack no listener is added, so this row ignores clicks and its texts stay as they
    // were.
    if (!pack) return;
    if (txtPackName) txtPackName->text = pack->strName;
    if (txtContent) txtContent->text = pack->strContent;
    if (buBuy) {
        engine::Ref<ShopTrackIap> self(*this);
        buBuy->onClick.AddListener([self] {
            if (self) self->Buy();
        });
    }
    // A value of 20 shows as "+20%"; zero clears the text.
    if (txtSellOff) txtSellOff->text = pack->iSellOff != 0 ? "+" + std::to_string(pack->iSellOff) + "%" : std::string();
    if (eIapPack == IAP_PACKAGE::pack_FreeCoin) {
        if (txtPrice) txtPrice->text = "WATCH AD";
        return;
    }
    if (txtPrice) txtPrice->text = InAppPurchaseManager::IsUnavailable() ? kUnavailableText : DollarText(pack->fDollarPrice);
    ShowStorePrice();
}

void ShopTrackIap::ShowStorePrice() {
    // Read once: a store that has no price text yet leaves the dollar price for good.
    const IAPdata* pack = m_IapData();
    engine::StoreController* store = InAppPurchaseManager::m_StoreController;
    const engine::Product* product = pack && store ? store->WithID(pack->strIdKeyStore) : nullptr;
    if (product && !product->localizedPriceString.empty() && txtPrice) txtPrice->text = product->localizedPriceString;
}

void ShopTrackIap::Buy() {
    IAPdata* pack = m_IapData();
    if (!pack) return;
    pack->Buy();
    // This row closes the shop only for the free-coin pack, after the pack's Buy has been called.
    if (eIapPack == IAP_PACKAGE::pack_FreeCoin && TheUiManager::Instance) {
        TheUiManager::Instance->HidePopup(TheUiManager::POP_UP::shop);
    }
}
