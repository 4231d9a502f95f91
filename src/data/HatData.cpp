/*
 * Keeps no state of its own for ownership or equipment: both are looked up under eHat, so two
 * HatData objects with the same key agree.
 */
#include "data/HatData.h"

#include "battle/combat/GameMath.h"
#include "data/ItemRules.h"

bool HatData::ACTIVED() const { return ItemRules::Owned(eHat); }

void HatData::SetACTIVED(bool value) { ItemRules::SetOwned(eHat, value); }

bool HatData::IS_CURRENT() const { return ItemRules::Equipped(&ThePlayerData::HAT_N_USE, eHat); }

void HatData::SetIS_CURRENT(bool value) { ItemRules::SetEquipped(&ThePlayerData::HAT_N_USE, eHat, value); }

// With unlockLevel 9 and proficiency 2 the level asked for is 9 / 3 = 3.
bool HatData::UNLOCK() const { return ItemRules::IsUnlocked(LEVEL_UNLOCK()); }

std::int32_t HatData::LEVEL_UNLOCK() const { return ItemRules::LevelUnlock(unlockLevel, proficiencyLevel); }

std::int32_t HatData::PRICE() const { return GameMath::SaturatingMultiply(iConfig_Headshot, GameMath::UNIT_PRICE_HAT_DEFENSE); }
