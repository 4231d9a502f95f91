#pragma once
#include <cstdint>
#include <string>

#include "battle/flow/TheEnumManager.h"

/// One throwable kind: a player's weapon, a caster's fireball or a soldier's weapon. Configuration
/// comes from assets/items.json; ownership and equipment are read from and written to the player
/// record (each write saves at once).
class WeaponData {
public:
    std::string strName;
    TheEnumManager::WEAPON eWeapon = TheEnumManager::WEAPON::weapon_defaul;
    /// A fireball explodes and flies slower; an arrow sticks.
    TheEnumManager::KIND_OF_ARROW eKindOfArrow = TheEnumManager::KIND_OF_ARROW::arrow;
    TheEnumManager::KIND_OF_ITEM_STRONG eStrong = TheEnumManager::KIND_OF_ITEM_STRONG::weak;
    /// Asset path of the sprite drawn in the hand.
    std::string sprWeapon;
    /// Asset path of the projectile template that is thrown.
    std::string objPrefab;
    /// NFT proficiency in the linked account, 0 when none; set at run time by the account sync and
    /// not saved.
    std::int32_t proficiencyLevel = 0;
    /// Ownership comes from the linked online account, not from coins.
    bool isNFT = false;

    /// Hit points one hit takes in the player's hands.
    std::int32_t DAMAGE_FOR_CHARACTER() const;
    /// In an ordinary enemy's hands: base + trunc(L x 1.8), doubled in nightmare mode.
    std::int32_t DAMAGE_FOR_ENEMY() const;
    /// In a boss's hands: three times the enemy damage.
    std::int32_t DAMAGE_FOR_BOSS() const;
    /// Owned; the starting weapon always is.
    bool ACTIVED() const;
    void SetACTIVED(bool value);
    bool IS_CURRENT() const;
    /// True equips it and saves; false does nothing, since a weapon is only replaced by another.
    void SetIS_CURRENT(bool value);
    bool UNLOCK() const;
    std::int32_t LEVEL_UNLOCK() const;
    /// Coins: base damage x 12.
    std::int32_t PRICE() const;
    /// Speed factor of a throw over _distance world units: 9 / distance held to 0.4..1, and a fifth
    /// of that for a fireball.
    float GetSpeed(float _distance) const;

private:
    friend class GameDataLoader;

    /// Hit points of one hit, before level and mode.
    std::int32_t iBaseDamage = 0;
    /// Level to complete before the item unlocks, before the proficiency bonus.
    std::int32_t unlockLevel = 0;
};
