/*
 * Builds one equipment list as a grid of rows and switches its display. Init finds the character's
 * configured items, chooses the row component by item kind and lets BuildRows place one copy per
 * item. Active then shows or hides the panel and moves its selector. Init has to run before
 * Active, which places the selector relative to the position Init recorded.
 */
#include "ui/ItemPanel.h"

#include <algorithm>
#include <vector>

#include "battle/combat/CharacterData.h"
#include "data/TheWeaponManager.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/ShopTrackArmor.h"
#include "ui/ShopTrackHat.h"
#include "ui/ShopTrackShield.h"
#include "ui/ShopTrackWeapon.h"

namespace {

/// How far the shown list's selector sinks, in canvas units.
constexpr float kSelectedDrop = 12.0f;
const engine::Color kUnselected{0.9f, 0.9f, 0.9f, 0.9f};

/// One row per configured item, each set up by its own kind of shop track.
template <class Track, class Item>
void BuildRows(const ItemPanel& panel, engine::Scene& scene, const std::vector<Item>& items) {
    // At least one column, since the count is used as a divisor below.
    const int columns = std::max(panel.iColumns, 1);
    for (size_t i = 0; i < items.size(); ++i) {
        engine::GameObject& row = scene.Instantiate(*panel.objSampleTrack, panel.mTranParent.get());
        row.transform.SetLocalScale({1, 1, 1});
        // Column is the remainder and row the quotient: with 3 columns, item 4 lands in cell (1,
        // 1). With cells of 100 by 100 that is x 100 and y -100, negative because rows run
        // downwards from the top-left.
        const engine::Vec2 cell{float(int(i) % columns), float(int(i) / columns)};
        engine::RectTransform::Of(row).PinTo({0, 1}, {cell.x * panel.vCellSize.x, -cell.y * panel.vCellSize.y},
                                             panel.vCellSize);
        row.SetActive(true);
        // A sample without this kind's track still takes up its cell but is not filled.
        if (auto* track = row.GetComponent<Track>()) track->Setup(items[i]);
    }
}

}  // namespace

void ItemPanel::Init() {
    using KIND = TheEnumManager::KIND_OF_ITEM;
    // Read before the early return, so the selector works even if no rows can be built. It must
    // also be read while the button is at rest: a sunken position would be taken for the resting
    // one.
    if (buCallPanel) vOriginalPosButton = engine::RectTransform::Of(buCallPanel->gameObject()).anchoredPosition;
    engine::Scene* scene = engine::Scene::Current();
    TheWeaponManager* catalog = TheWeaponManager::Instance;
    const CharacterData* record =
        catalog ? catalog->GetCharacterData(TheEnumManager::KIND_OF_CHARACTER::character) : nullptr;
    if (!scene || !record || !objSampleTrack || !mTranParent) return;
    switch (eKindOfItem) {
        case KIND::weapon: BuildRows<ShopTrackWeapon>(*this, *scene, record->_LIST_CONFIG_WEAPON); break;
        case KIND::shield: BuildRows<ShopTrackShield>(*this, *scene, record->LIST_CONFIG_SHIELD); break;
        case KIND::hat: BuildRows<ShopTrackHat>(*this, *scene, record->LIST_CONFIG_HAT); break;
        case KIND::outfit: BuildRows<ShopTrackArmor>(*this, *scene, record->LIST_CONFIG_ARMOR); break;
    }
}

void ItemPanel::Active(bool _active) {
    if (objPanel) objPanel->SetActive(_active);
    if (!buCallPanel) return;
    engine::RectTransform& button = engine::RectTransform::Of(buCallPanel->gameObject());
    auto* image = buCallPanel->gameObject().GetComponent<engine::Image>();
    if (_active) {
        // Counted from the resting position, not the current one, so repeated calls do not sink it
        // further: a resting y of 40 gives 28 each time.
        button.anchoredPosition = vOriginalPosButton - engine::Vec2{0, kSelectedDrop};
        if (image) image->color = engine::Color::white();
    } else {
        button.anchoredPosition = vOriginalPosButton;
        if (image) image->color = kUnselected;
    }
}
