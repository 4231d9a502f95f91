#pragma once
#include "battle/flow/TheEnumManager.h"
#include "ui/ShopTrack.h"

class ArmorData;

/// A row of the armour list; it has no empty item to guard against.
class ShopTrackArmor : public ShopTrack {
public:
    TheEnumManager::ARMOR eArmor = TheEnumManager::ARMOR::none;
    ArmorData* ARMOR_DATA = nullptr;
    engine::Ref<engine::Text> txtDamageExtral;

    /// Binds the row to the item and shows it.
    void Setup(TheEnumManager::ARMOR _item);

protected:
    bool ReadState(ItemState& state) const override;
    void RecordOwned() override;
    void RecordEquipped(bool equipped) override;
    void ShowBoundItem() override;
    EquipCue equipCue() const override;
};
