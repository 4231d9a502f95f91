#pragma once
#include "battle/flow/TheEnumManager.h"
#include "ui/ShopTrack.h"

class ShieldData;

/// A row of the shield list; set up with none it keeps its template's look.
class ShopTrackShield : public ShopTrack {
public:
    TheEnumManager::SHIELD eShield = TheEnumManager::SHIELD::none;
    ShieldData* SHIELD_DATA = nullptr;
    engine::Ref<engine::Text> txtArmorHpExtral;

    /// Binds the row to the item and shows it.
    void Setup(TheEnumManager::SHIELD _item);

protected:
    bool ReadState(ItemState& state) const override;
    void RecordOwned() override;
    void RecordEquipped(bool equipped) override;
    void ShowBoundItem() override;
    EquipCue equipCue() const override;
};
