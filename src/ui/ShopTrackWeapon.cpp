/*
 * Binds a row of the shop list to one weapon's data and passes the row's reads and writes through
 * to it. Setup must find the weapon before RecordOwned or RecordEquipped runs, since both write
 * straight through the pointer.
 */
#include "ui/ShopTrackWeapon.h"

#include <string>

#include "data/TheWeaponManager.h"
#include "data/WeaponData.h"

void ShopTrackWeapon::Setup(TheEnumManager::WEAPON _item) {
    eWeapon = _item;
    WEAPON_DATA = TheWeaponManager::Instance ? TheWeaponManager::Instance->GetWeapon(_item) : nullptr;
    // eWeapon is already set, so ShowBoundItem can look the weapon up again later.
    if (!WEAPON_DATA) return;
    // The player's own hit value is the weapon's base damage.
    ShowItem(WEAPON_DATA->sprWeapon, WEAPON_DATA->strName, std::to_string(WEAPON_DATA->DAMAGE_FOR_CHARACTER()));
    HandleUpdateInfo();
}

bool ShopTrackWeapon::ReadState(ItemState& state) const {
    if (!WEAPON_DATA) return false;
    state = StateOf(*WEAPON_DATA);
    return true;
}

void ShopTrackWeapon::RecordOwned() { WEAPON_DATA->SetACTIVED(true); }

void ShopTrackWeapon::RecordEquipped(bool equipped) { WEAPON_DATA->SetIS_CURRENT(equipped); }

void ShopTrackWeapon::ShowBoundItem() { Setup(eWeapon); }

ShopTrack::EquipCue ShopTrackWeapon::equipCue() const { return {TheSoundManager::SOUND::ui_use_weapon, true}; }
