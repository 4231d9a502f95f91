/*
 * Binds a shop row to one armour record and gives ShopTrack its reads and writes; Setup has to
 * find the record before the row reacts to clicks.
 */
#include "ui/ShopTrackArmor.h"

#include <string>

#include "data/ArmorData.h"
#include "data/TheWeaponManager.h"
#include "engine/ui/Text.h"

void ShopTrackArmor::Setup(TheEnumManager::ARMOR _item) {
    eArmor = _item;
    ARMOR_DATA = TheWeaponManager::Instance ? TheWeaponManager::Instance->GetArmor(_item) : nullptr;
    if (!ARMOR_DATA) return;
    ShowItem(ARMOR_DATA->sprIcon, ARMOR_DATA->strName, "+" + std::to_string(ARMOR_DATA->iConfig_HP));
    if (txtDamageExtral) txtDamageExtral->text = "+" + std::to_string(ARMOR_DATA->iConfig_DamageExtral) + "%";
    HandleUpdateInfo();
}

bool ShopTrackArmor::ReadState(ItemState& state) const {
    if (!ARMOR_DATA) return false;
    state = StateOf(*ARMOR_DATA);
    return true;
}

// The record is used unchecked here and in RecordEquipped: ShopTrack calls both only after
// ReadState has returned true.
void ShopTrackArmor::RecordOwned() { ARMOR_DATA->SetACTIVED(true); }

void ShopTrackArmor::RecordEquipped(bool equipped) { ARMOR_DATA->SetIS_CURRENT(equipped); }

void ShopTrackArmor::ShowBoundItem() { Setup(eArmor); }

ShopTrack::EquipCue ShopTrackArmor::equipCue() const { return {TheSoundManager::SOUND::ui_use_armor, true}; }
