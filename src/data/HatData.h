#pragma once
#include <cstdint>
#include <string>

#include "battle/flow/TheEnumManager.h"

/// A hat: worn on the head, it takes hits on the head and hat before the wearer does.
/// Configuration comes from assets/items.json; ownership and equipment are read from and written
/// to the player record (each write saves at once).
class HatData {
public:
    std::string strName;
    TheEnumManager::HAT eHat = TheEnumManager::HAT::none;
    TheEnumManager::KIND_OF_ITEM_STRONG eStrong = TheEnumManager::KIND_OF_ITEM_STRONG::weak;
    /// Asset path of the shop icon and of the sprite worn on the head.
    std::string sprIcon;
    /// Ownership comes from the linked online account, not from coins.
    bool isNFT = false;
    /// NFT proficiency in the linked account, 0 when none; set at run time by the account sync and
    /// not saved.
    std::int32_t proficiencyLevel = 0;
    /// Protection value: hits on the head and hat it absorbs (its durability).
    std::int32_t iConfig_Headshot = 0;
    /// Percent of the wearer's base hit points added while it is worn.
    std::int32_t iConfig_HpExtral = 0;

    bool ACTIVED() const;
    void SetACTIVED(bool value);
    bool IS_CURRENT() const;
    /// True equips it, false takes it off (the slot becomes `none`); both save.
    void SetIS_CURRENT(bool value);
    bool UNLOCK() const;
    std::int32_t LEVEL_UNLOCK() const;
    /// Coins: headshot value x 130.
    std::int32_t PRICE() const;

private:
    friend class GameDataLoader;

    /// Level to complete before the item unlocks, before the proficiency bonus.
    std::int32_t unlockLevel = 0;
};
