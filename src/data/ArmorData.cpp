/*
 * Answers an armour's shop and equipment questions from its own configuration and key, leaving the
 * stored state and the unlock rules to ItemRules.
 */
#include "data/ArmorData.h"

#include "battle/combat/GameMath.h"
#include "data/ItemRules.h"

bool ArmorData::ACTIVED() const { return ItemRules::Owned(eArmor); }

void ArmorData::SetACTIVED(bool value) { ItemRules::SetOwned(eArmor, value); }

bool ArmorData::IS_CURRENT() const { return ItemRules::Equipped(&ThePlayerData::CURRENT_ARMOR, eArmor); }

void ArmorData::SetIS_CURRENT(bool value) { ItemRules::SetEquipped(&ThePlayerData::CURRENT_ARMOR, eArmor, value); }

bool ArmorData::UNLOCK() const { return ItemRules::IsUnlocked(LEVEL_UNLOCK()); }

std::int32_t ArmorData::LEVEL_UNLOCK() const { return ItemRules::LevelUnlock(unlockLevel, proficiencyLevel); }

// With 250 hit points the price is 750 coins; an overflowing product is capped rather than
// wrapping to a negative price.
std::int32_t ArmorData::PRICE() const { return GameMath::SaturatingMultiply(iConfig_HP, GameMath::UNIT_PRICE_ARMOR_HP); }
