#include "content/BotShopper.h"

#include <compare>
#include <cstdint>
#include <optional>

#include "data/ArmorData.h"
#include "data/HatData.h"
#include "data/ShieldData.h"
#include "data/TheDataManager.h"
#include "data/WeaponData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "data/TheWeaponManager.h"
#include "ui/GemBoard.h"
#include "ui/MainCode_Menu.h"
#include "ui/Shop.h"
#include "ui/ShopTrackArmor.h"
#include "ui/ShopTrackHat.h"
#include "ui/ShopTrackShield.h"
#include "ui/ShopTrackSupport.h"
#include "ui/ShopTrackWeapon.h"
#include "ui/TheUiManager.h"

using KIND = TheEnumManager::KIND_OF_ITEM;
using TYPE = PanelManager::PanelTyle;

namespace {

/// More than one visit's shopping can take (five taps for each kind, a few for supports, one to leave): past it
/// the menu is not answering as expected, and the bot goes on to play.
constexpr int kMaxTapsPerVisit = 60;
constexpr KIND kShoppingOrder[] = {KIND::weapon, KIND::hat, KIND::shield, KIND::outfit};

/// The charges of each support it likes to have before a battle: the boss's super throws and
/// freezes first, then heals and guards.
struct StockGoal {
    TheEnumManager::SUPPORT support;
    std::int32_t charges;
};
constexpr StockGoal kStockGoals[] = {
    {TheEnumManager::SUPPORT::supper_arrow, 3},
    {TheEnumManager::SUPPORT::freeze, 3},
    {TheEnumManager::SUPPORT::more_hp, 2},
    {TheEnumManager::SUPPORT::shield, 2},
};
/// Coins kept back from supports, toward the next piece of equipment.
constexpr std::int32_t kCoinReserve = 300;

/// The support whose stock is short of its goal and whose charge the spare coins cover; none when
/// nothing is to be bought.
std::optional<TheEnumManager::SUPPORT> SupportToBuy() {
    const TheDataManager* data = TheDataManager::Instance;
    TheWeaponManager* catalog = TheWeaponManager::Instance;
    if (!data || !catalog) return std::nullopt;
    const ThePlayerData& player = data->THE_DATA_PLAYER;
    for (const StockGoal& goal : kStockGoals) {
        const ThePlayerData::Support* stock = player.GetSupport(goal.support);
        const TheWeaponManager::Support* record = catalog->GetSupport(goal.support);
        if (!stock || !record || stock->iValue >= goal.charges) continue;
        if (player.iCoin - record->_supportData.iPrice >= kCoinReserve) return goal.support;
    }
    return std::nullopt;
}

/// The shop popup while it shows; nullptr otherwise.
engine::GameObject* ShownShop() {
    TheUiManager* popups = TheUiManager::Instance;
    if (!popups || !popups->isShowing(TheUiManager::POP_UP::shop)) return nullptr;
    return popups->LIST_POP_UP[std::size_t(TheUiManager::POP_UP::shop)].objPopup.get();
}

/// The main stat, then the second one to break ties.
struct Strength {
    std::int32_t main = 0;
    std::int32_t second = 0;
    auto operator<=>(const Strength&) const = default;
};

Strength StrengthOf(const WeaponData& weapon) { return {weapon.DAMAGE_FOR_CHARACTER(), 0}; }
Strength StrengthOf(const HatData& hat) { return {hat.iConfig_Headshot, hat.iConfig_HpExtral}; }
Strength StrengthOf(const ShieldData& shield) { return {shield.iConfig_BaseDefense, shield.iConfig_HpArmorExtral}; }
Strength StrengthOf(const ArmorData& armor) { return {armor.iConfig_HP, armor.iConfig_DamageExtral}; }

const WeaponData* RecordOf(const ShopTrackWeapon& row) { return row.WEAPON_DATA; }
const HatData* RecordOf(const ShopTrackHat& row) { return row.HAT_DATA; }
const ShieldData* RecordOf(const ShopTrackShield& row) { return row.SHIELD_DATA; }
const ArmorData* RecordOf(const ShopTrackArmor& row) { return row.ARMOR_DATA; }

struct Candidate {
    ShopTrack* row = nullptr;
    Strength strength;
    bool equipped = false;
};

/// Keeps the stronger of the two; the earlier row wins a tie.
void KeepStronger(Candidate& best, ShopTrack& row, Strength strength, bool equipped) {
    if (!best.row || strength > best.strength) best = {&row, strength, equipped};
}

const ItemPanel* ListOf(MainCode_Menu& menu, KIND kind) {
    if (kind == KIND::outfit) return &menu.m_OutfitPanel;
    for (const ItemPanel& list : menu.m_ItemPanelManager.LIST_ITEMS_PANEL) {
        if (list.eKindOfItem == kind) return &list;
    }
    return nullptr;
}

const PanelManager::UnitPanel* TabOf(MainCode_Menu& menu, TYPE type) {
    for (const PanelManager::UnitPanel& tab : menu.m_PanelManager.LIST_PANEL) {
        if (tab.ePanelTyle == type) return &tab;
    }
    return nullptr;
}

bool IsShown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

/// Of one list: the strongest item for sale that the coins cover, when it beats every owned one;
/// else the strongest owned one while it is not worn.
template <class Track>
ShopTrack* PlanRows(const ItemPanel& list, std::int32_t coins) {
    Candidate bestOwned, bestForSale;
    for (engine::Transform* child : list.mTranParent->transform.children()) {
        auto* row = child->gameObject().GetComponent<Track>();
        const auto* record = row ? RecordOf(*row) : nullptr;
        if (!record || !record->UNLOCK()) continue;
        if (record->ACTIVED()) {
            KeepStronger(bestOwned, *row, StrengthOf(*record), record->IS_CURRENT());
        } else if (!record->isNFT && record->PRICE() <= coins) {
            KeepStronger(bestForSale, *row, StrengthOf(*record), false);
        }
    }
    if (bestForSale.row && (!bestOwned.row || bestForSale.strength > bestOwned.strength)) return bestForSale.row;
    return bestOwned.row && !bestOwned.equipped ? bestOwned.row : nullptr;
}

}  // namespace

BotShopper::BotShopper(Tap tap) : m_tap(std::move(tap)) {}

void BotShopper::Begin() { m_taps = 0; }

bool BotShopper::Step(MainCode_Menu& menu) {
    if (m_taps >= kMaxTapsPerVisit) return false;
    for (const KIND kind : kShoppingOrder) {
        ShopTrack* row = RowToWorkOn(menu, kind);
        if (!row) continue;
        if (ShowList(menu, kind)) return true;
        // Not owned: choose opens the confirmation frame, then buy; owned: choose equips.
        if (IsShown(row->objBuyingFrame)) return TapIfPresent(row->buBuy.get());
        return TapIfPresent(row->buChoose.get());
    }
    if (StepSupports()) return true;
    // Done: back to the tab with the play buttons.
    const PanelManager::UnitPanel* battle = TabOf(menu, TYPE::battle);
    return battle && !IsShown(battle->objPanel) && TapIfPresent(battle->buButton.get());
}

ShopTrack* BotShopper::RowToWorkOn(MainCode_Menu& menu, KIND kind) {
    const ItemPanel* list = ListOf(menu, kind);
    const TheDataManager* data = TheDataManager::Instance;
    if (!list || !list->mTranParent || !data) return nullptr;
    const std::int32_t coins = data->THE_DATA_PLAYER.iCoin;
    switch (kind) {
        case KIND::weapon: return PlanRows<ShopTrackWeapon>(*list, coins);
        case KIND::hat: return PlanRows<ShopTrackHat>(*list, coins);
        case KIND::shield: return PlanRows<ShopTrackShield>(*list, coins);
        case KIND::outfit: return PlanRows<ShopTrackArmor>(*list, coins);
    }
    return nullptr;
}

bool BotShopper::ShowList(MainCode_Menu& menu, KIND kind) {
    const PanelManager::UnitPanel* tab = TabOf(menu, kind == KIND::outfit ? TYPE::outfit : TYPE::weapon);
    if (tab && !IsShown(tab->objPanel)) return TapIfPresent(tab->buButton.get());
    const ItemPanel* list = ListOf(menu, kind);
    if (kind != KIND::outfit && list && !IsShown(list->objPanel)) return TapIfPresent(list->buCallPanel.get());
    return false;
}

bool BotShopper::StepSupports() {
    engine::GameObject* shop = ShownShop();
    const std::optional<TheEnumManager::SUPPORT> wanted = SupportToBuy();
    if (!wanted) {
        const Shop* popup = shop ? shop->GetComponentInChildren<Shop>(false) : nullptr;
        return popup && TapIfPresent(popup->buClose.get());
    }
    if (!shop) {
        engine::Scene* scene = engine::Scene::Current();
        engine::GameObject* coins = scene ? scene->Find("GemBoard") : nullptr;
        const GemBoard* board = coins ? coins->GetComponent<GemBoard>() : nullptr;
        return board && TapIfPresent(board->buThis.get());
    }
    for (ShopTrackSupport* row : shop->GetComponentsInChildren<ShopTrackSupport>()) {
        if (row->eSupport == *wanted) return TapIfPresent(row->buBuy.get());
    }
    return false;
}

bool BotShopper::TapIfPresent(const engine::Button* button) {
    if (!button) return false;
    m_tap(*button);
    ++m_taps;
    return true;
}
