/*
 * Connects a shop row to one shield record: Setup looks it up and fills the texts, and the
 * overrides read or change it when ShopTrack asks.
 */
#include "ui/ShopTrackShield.h"

#include <string>

#include "data/ShieldData.h"
#include "data/TheWeaponManager.h"
#include "engine/ui/Text.h"

void ShopTrackShield::Setup(TheEnumManager::SHIELD _item) {
    if (_item == TheEnumManager::SHIELD::none) return;
    eShield = _item;
    SHIELD_DATA = TheWeaponManager::Instance ? TheWeaponManager::Instance->GetShield(_item) : nullptr;
    // After a failed lookup the old texts stay, and ReadState's false makes redraws and clicks do
    // nothing.
    if (!SHIELD_DATA) return;
    ShowItem(SHIELD_DATA->sprIcon, SHIELD_DATA->strName, std::to_string(SHIELD_DATA->iConfig_BaseDefense));
    if (txtArmorHpExtral) txtArmorHpExtral->text = "+" + std::to_string(SHIELD_DATA->iConfig_HpArmorExtral) + "%";
    HandleUpdateInfo();
}

bool ShopTrackShield::ReadState(ItemState& state) const {
    if (!SHIELD_DATA) return false;
    state = StateOf(*SHIELD_DATA);
    return true;
}

// Dereferences without a check, relying on ShopTrack having seen ReadState succeed first.
void ShopTrackShield::RecordOwned() { SHIELD_DATA->SetACTIVED(true); }

void ShopTrackShield::RecordEquipped(bool equipped) { SHIELD_DATA->SetIS_CURRENT(equipped); }

void ShopTrackShield::ShowBoundItem() { Setup(eShield); }

ShopTrack::EquipCue ShopTrackShield::equipCue() const { return {TheSoundManager::SOUND::ui_use_shield, true}; }
