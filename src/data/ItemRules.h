#pragma once
#include <cstdint>

#include "data/TheDataManager.h"

/// The rules the weapon, hat, shield and armour records share: ownership and equipment live in the
/// player record (and every change saves at once), and the unlock level falls with NFT proficiency.
struct ItemRules {
    /// unlockLevel U after the proficiency bonus P: U, then (U x 2) / 3, U / 3 and 0 from P = 3.
    static std::int32_t LevelUnlock(std::int32_t unlockLevel, std::int32_t proficiencyLevel);
    /// Whether the player has completed the unlock level in either mode.
    static bool IsUnlocked(std::int32_t levelUnlock);

    template <class Key>
    static bool Owned(Key key) {
        return TheDataManager::PlayerRecord().IsItemActived(key);
    }
    template <class Key>
    static void SetOwned(Key key, bool owned) {
        TheDataManager::PlayerRecord().SetItemActive(key, owned);
        TheDataManager::SaveCurrent();
    }
    /// Whether the record's key is in the player's equipped slot of its kind.
    template <class Key>
    static bool Equipped(Key ThePlayerData::*slot, Key key) {
        return TheDataManager::PlayerRecord().*slot == key;
    }
    /// Puts the key in the slot, or empties the slot (`none`) when taking it off; then saves.
    template <class Key>
    static void SetEquipped(Key ThePlayerData::*slot, Key key, bool equipped) {
        TheDataManager::PlayerRecord().*slot = equipped ? key : Key::none;
        TheDataManager::SaveCurrent();
    }
};
