/*
 * Answers questions about the player's progress and changes it in memory. The selected mode
 * decides which level counter and best score are used, while the item functions pass their own
 * list and key field to two shared templates. Support stock is a plain list searched from the
 * front, and the daily check-in both tests and records the date.
 */
#include "data/ThePlayerData.h"

#include <ctime>

#include "battle/combat/GameMath.h"
#include "battle/flow/TheEventManager.h"

namespace {

// The key argument is a pointer to the entry's key field, which lets one search serve all four
// item kinds. An absent list means nothing of that kind is owned.
template <class Entry, class Key>
bool IsActived(const std::optional<std::vector<Entry>>& list, Key Entry::*key, Key item) {
    if (!list) return false;
    for (const Entry& entry : *list) {
        if (entry.*key == item && entry.IsActived) return true;
    }
    return false;
}

// Updates the entry in place when there is one, so repeated calls for an item do not add
// duplicates. Taking ownership away keeps the entry with its flag false.
template <class Entry, class Key>
void SetActive(std::optional<std::vector<Entry>>& list, Key Entry::*key, Key item, bool active) {
    if (!list) list.emplace();
    for (Entry& entry : *list) {
        if (entry.*key == item) {
            entry.IsActived = active;
            return;
        }
    }
    Entry entry;
    entry.*key = item;
    entry.IsActived = active;
    list->push_back(entry);
}

}  // namespace

// Every mode other than nightmare reads the campaign value, whereas the setter below ignores modes
// that are neither of the two.
std::int32_t ThePlayerData::HIGH_SCORE() const {
    return eGAME_MODE == E::GAME_MODE::nightmare ? iNightmare_HighScore : iCampaint_HighScore;
}

void ThePlayerData::SetHIGH_SCORE(std::int32_t value) {
    std::int32_t* best = nullptr;
    if (eGAME_MODE == E::GAME_MODE::campain) best = &iCampaint_HighScore;
    if (eGAME_MODE == E::GAME_MODE::nightmare) best = &iNightmare_HighScore;
    // An equal score counts as no improvement: with a best of 500, passing 500 changes nothing and
    // posts no event, and 501 does both.
    if (!best || *best >= value) return;
    *best = value;
    // Posted after the store, so a listener that reads HIGH_SCORE already gets the new value.
    TheEventManager::PostGameEvent_OnHighScore();
}

std::int32_t ThePlayerData::CURRENT_LEVEL() const {
    return eGAME_MODE == E::GAME_MODE::nightmare ? iNightmare_CurrentLevel : iCampaint_CurrentLevel;
}

void ThePlayerData::SetCURRENT_LEVEL(std::int32_t value) {
    if (eGAME_MODE == E::GAME_MODE::campain) iCampaint_CurrentLevel = value;
    if (eGAME_MODE == E::GAME_MODE::nightmare) iNightmare_CurrentLevel = value;
}

// Ignores the selected mode: counters of 7 and 3 give 7 in either one.
std::int32_t ThePlayerData::CURRENT_LEVEL_TO_UNLOCK_ITEM() const {
    return iCampaint_CurrentLevel > iNightmare_CurrentLevel ? iCampaint_CurrentLevel : iNightmare_CurrentLevel;
}

bool ThePlayerData::IsItemActived(E::WEAPON _items) const { return IsActived(LIST_WEAPON_ACTIVED, &WeaponActived::_weapon, _items); }
bool ThePlayerData::IsItemActived(E::SHIELD _items) const { return IsActived(LIST_SHIELD_ACTIVED, &ShieldActived::_shield, _items); }
bool ThePlayerData::IsItemActived(E::HAT _items) const { return IsActived(LIST_HAT_ACTIVED, &HatActived::_hat, _items); }
bool ThePlayerData::IsItemActived(E::ARMOR _items) const { return IsActived(LIST_ARMOR_ACTIVED, &ArmorActived::_armor, _items); }

void ThePlayerData::SetItemActive(E::WEAPON _items, bool _active) {
    SetActive(LIST_WEAPON_ACTIVED, &WeaponActived::_weapon, _items, _active);
}
void ThePlayerData::SetItemActive(E::SHIELD _items, bool _active) {
    SetActive(LIST_SHIELD_ACTIVED, &ShieldActived::_shield, _items, _active);
}
void ThePlayerData::SetItemActive(E::HAT _items, bool _active) { SetActive(LIST_HAT_ACTIVED, &HatActived::_hat, _items, _active); }
void ThePlayerData::SetItemActive(E::ARMOR _items, bool _active) {
    SetActive(LIST_ARMOR_ACTIVED, &ArmorActived::_armor, _items, _active);
}

ThePlayerData::Support* ThePlayerData::GetSupport(E::SUPPORT _support) {
    for (Support& entry : LIST_SUPPORT) {
        if (entry._support == _support) return &entry;
    }
    return nullptr;
}

// The cast is sound because the search changes nothing, and the result is const again for the
// caller.
const ThePlayerData::Support* ThePlayerData::GetSupport(E::SUPPORT _support) const {
    return const_cast<ThePlayerData*>(this)->GetSupport(_support);
}

// Appending may move the list's storage, so a pointer obtained earlier from GetSupport must not be
// used after this call.
void ThePlayerData::SetSupport(E::SUPPORT _support, std::int32_t _value) {
    if (Support* entry = GetSupport(_support)) {
        entry->iValue = _value;
        return;
    }
    LIST_SUPPORT.push_back({_support, _value});
}

// Not a plain query: a true result has already recorded the day, so a second call on the same date
// returns false. Call it once and keep the answer.
bool ThePlayerData::IsReadyToGetCheckIn() { return IsReadyToGetCheckIn(Today()); }

bool ThePlayerData::IsReadyToGetCheckIn(const LocalDate& today) {
    // Three separate "later than" tests, as the check-in has always compared them.
    const bool ready = today.year > iCheckInYear || today.month > iCheckInMonth || today.day > iCheckInDay;
    if (!ready) return false;
    // The first check-in takes the index from -1 to 0.
    iCurrentDay = GameMath::SaturatingAdd(iCurrentDay, 1);
    iCheckInDay = today.day;
    iCheckInMonth = today.month;
    iCheckInYear = today.year;
    return true;
}

ThePlayerData::LocalDate ThePlayerData::Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become January 2024.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}
