/*
 * Works out a weapon's damage, price, lock state and throw speed from its configuration on each
 * call, and leaves ownership and equipment to the player record, so no computed value is stored in
 * the weapon.
 */
#include "data/WeaponData.h"

#include "battle/combat/GameMath.h"
#include "data/ItemRules.h"

using E = TheEnumManager;

std::int32_t WeaponData::DAMAGE_FOR_CHARACTER() const { return iBaseDamage; }

std::int32_t WeaponData::DAMAGE_FOR_ENEMY() const {
    const std::int32_t bonus = GameMath::Truncate(float(GameMath::CurrentLevel()) * 1.8f);
    // With base 10 at level 7 the bonus is 12.6 cut to 12, so the damage is 22, or 44 in nightmare
    // mode.
    const std::int32_t damage = GameMath::SaturatingAdd(iBaseDamage, bonus);
    return GameMath::CurrentMode() == E::GAME_MODE::nightmare ? GameMath::SaturatingMultiply(damage, 2) : damage;
}

std::int32_t WeaponData::DAMAGE_FOR_BOSS() const { return GameMath::SaturatingMultiply(DAMAGE_FOR_ENEMY(), 3); }

bool WeaponData::ACTIVED() const { return eWeapon == E::WEAPON::weapon_defaul || ItemRules::Owned(eWeapon); }

void WeaponData::SetACTIVED(bool value) { ItemRules::SetOwned(eWeapon, value); }

bool WeaponData::IS_CURRENT() const { return ItemRules::Equipped(&ThePlayerData::WEAPON_IN_USE, eWeapon); }

void WeaponData::SetIS_CURRENT(bool value) {
    if (!value) return;
    TheDataManager::PlayerRecord().WEAPON_IN_USE = eWeapon;
    TheDataManager::SaveCurrent();
}

bool WeaponData::UNLOCK() const { return ItemRules::IsUnlocked(LEVEL_UNLOCK()); }

std::int32_t WeaponData::LEVEL_UNLOCK() const { return ItemRules::LevelUnlock(unlockLevel, proficiencyLevel); }

std::int32_t WeaponData::PRICE() const { return GameMath::SaturatingMultiply(iBaseDamage, GameMath::UNIT_PRICE_WEAPON_DAMAGE); }

float WeaponData::GetSpeed(float _distance) const {
    // At 15 units the factor is 0.6, or 0.12 for a fireball.
    float factor = 9.0f / _distance;
    if (factor > 1.0f) factor = 1.0f;
    if (factor < 0.4f) factor = 0.4f;
    return eKindOfArrow == E::KIND_OF_ARROW::fireball ? factor * 0.2f : factor;
}
