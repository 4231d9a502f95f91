/*
 * Binds a shop row to one hat record, showing its headshot value and its extra HP percentage, and
 * answers ShopTrack's questions from that record.
 */
#include "ui/ShopTrackHat.h"

#include <string>

#include "data/HatData.h"
#include "data/TheWeaponManager.h"
#include "engine/ui/Text.h"

void ShopTrackHat::Setup(TheEnumManager::HAT _item) {
    // Returning here keeps an earlier binding as it was.
    if (_item == TheEnumManager::HAT::none) return;
    eHat = _item;
    HAT_DATA = TheWeaponManager::Instance ? TheWeaponManager::Instance->GetHat(_item) : nullptr;
    if (!HAT_DATA) return;
    ShowItem(HAT_DATA->sprIcon, HAT_DATA->strName, std::to_string(HAT_DATA->iConfig_Headshot));
    if (txtHpExtral) txtHpExtral->text = "+" + std::to_string(HAT_DATA->iConfig_HpExtral) + "%";
    HandleUpdateInfo();
}

bool ShopTrackHat::ReadState(ItemState& state) const {
    if (!HAT_DATA) return false;
    state = StateOf(*HAT_DATA);
    return true;
}

// Needs a bound record; ShopTrack reaches this only after ReadState has returned true.
void ShopTrackHat::RecordOwned() { HAT_DATA->SetACTIVED(true); }

void ShopTrackHat::RecordEquipped(bool equipped) { HAT_DATA->SetIS_CURRENT(equipped); }

void ShopTrackHat::ShowBoundItem() { Setup(eHat); }

ShopTrack::EquipCue ShopTrackHat::equipCue() const { return {TheSoundManager::SOUND::ui_use_hat, false}; }
