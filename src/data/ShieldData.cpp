/*
 * Answers for a shield by passing its key and the SHIELD_IN_USE slot to ItemRules, so equipping
 * one shield replaces whichever key the slot held.
 */
#include "data/ShieldData.h"

#include "battle/combat/GameMath.h"
#include "data/ItemRules.h"

bool ShieldData::ACTIVED() const { return ItemRules::Owned(eShield); }

void ShieldData::SetACTIVED(bool value) { ItemRules::SetOwned(eShield, value); }

bool ShieldData::IS_CURRENT() const { return ItemRules::Equipped(&ThePlayerData::SHIELD_IN_USE, eShield); }

void ShieldData::SetIS_CURRENT(bool value) { ItemRules::SetEquipped(&ThePlayerData::SHIELD_IN_USE, eShield, value); }

// With unlockLevel 10 and proficiency 1 the level is 10 x 2 / 3 = 6.
bool ShieldData::UNLOCK() const { return ItemRules::IsUnlocked(LEVEL_UNLOCK()); }

std::int32_t ShieldData::LEVEL_UNLOCK() const { return ItemRules::LevelUnlock(unlockLevel, proficiencyLevel); }

std::int32_t ShieldData::PRICE() const { return GameMath::SaturatingMultiply(iConfig_BaseDefense, GameMath::UNIT_PRICE_SHIELD_DEFENSE); }
