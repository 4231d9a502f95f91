#include "data/ItemRules.h"

std::int32_t ItemRules::LevelUnlock(std::int32_t unlockLevel, std::int32_t proficiencyLevel) {
    if (proficiencyLevel <= 0) return unlockLevel;
    if (proficiencyLevel == 1) return std::int32_t(std::int64_t(unlockLevel) * 2 / 3);
    if (proficiencyLevel == 2) return unlockLevel / 3;
    return 0;
}

bool ItemRules::IsUnlocked(std::int32_t levelUnlock) {
    // Widened so that an edited save holding the lowest level cannot overflow the subtraction.
    return std::int64_t(TheDataManager::PlayerRecord().CURRENT_LEVEL_TO_UNLOCK_ITEM()) - 1 >= levelUnlock;
}
