#pragma once
#include <cstdint>
#include <string>

#include "battle/flow/TheEnumManager.h"

/// An armour: worn on the body, it adds hit points and damage.
/// Configuration comes from assets/items.json; ownership and equipment are read from and written
/// to the player record (each write saves at once).
class ArmorData {
public:
    std::string strName;
    TheEnumManager::ARMOR eArmor = TheEnumManager::ARMOR::none;
    TheEnumManager::KIND_OF_ITEM_STRONG eStrong = TheEnumManager::KIND_OF_ITEM_STRONG::weak;
    /// Asset path of the shop icon.
    std::string sprIcon;
    /// Asset path of the body sprite worn.
    std::string sprArmor;
    /// Asset path of the cloak sprite worn.
    std::string sprCloak;
    /// Ownership comes from the linked online account, not from coins.
    bool isNFT = false;
    /// NFT proficiency in the linked account, 0 when none; set at run time by the account sync and
    /// not saved.
    std::int32_t proficiencyLevel = 0;
    /// Hit points it adds.
    std::int32_t iConfig_HP = 0;
    /// Percent added to the weapon's base damage while it is worn.
    std::int32_t iConfig_DamageExtral = 0;

    bool ACTIVED() const;
    void SetACTIVED(bool value);
    bool IS_CURRENT() const;
    /// True equips it, false takes it off (the slot becomes `none`); both save.
    void SetIS_CURRENT(bool value);
    bool UNLOCK() const;
    std::int32_t LEVEL_UNLOCK() const;
    /// Coins: hit points x 3.
    std::int32_t PRICE() const;

private:
    friend class GameDataLoader;

    /// Level to complete before the item unlocks, before the proficiency bonus.
    std::int32_t unlockLevel = 0;
};
