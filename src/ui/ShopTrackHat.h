#pragma once
#include "battle/flow/TheEnumManager.h"
#include "ui/ShopTrack.h"

class HatData;

/// A row of the hat list; set up with none it keeps its template's look.
class ShopTrackHat : public ShopTrack {
public:
    TheEnumManager::HAT eHat = TheEnumManager::HAT::none;
    HatData* HAT_DATA = nullptr;
    engine::Ref<engine::Text> txtHpExtral;

    /// Binds the row to the item and shows it.
    void Setup(TheEnumManager::HAT _item);

protected:
    bool ReadState(ItemState& state) const override;
    void RecordOwned() override;
    void RecordEquipped(bool equipped) override;
    void ShowBoundItem() override;
    EquipCue equipCue() const override;
};
