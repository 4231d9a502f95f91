#pragma once
#include "battle/flow/TheEnumManager.h"
#include "ui/ShopTrack.h"

class WeaponData;

/// A row of the weapon list.
class ShopTrackWeapon : public ShopTrack {
public:
    TheEnumManager::WEAPON eWeapon = TheEnumManager::WEAPON::weapon_defaul;
    WeaponData* WEAPON_DATA = nullptr;

    /// Binds the row to the item and shows it.
    void Setup(TheEnumManager::WEAPON _item);

protected:
    bool ReadState(ItemState& state) const override;
    void RecordOwned() override;
    void RecordEquipped(bool equipped) override;
    void ShowBoundItem() override;
    EquipCue equipCue() const override;
};
