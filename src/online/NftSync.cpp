/*
 * Mirrors the account's NFT lists onto the item catalog and the player's equipment. A Category
 * constant describes each item kind, so one set of templates serves weapons, hats, shields and
 * armours. Apply and TakeAll both go through ForEachNftItem: Apply grants what is listed and
 * withdraws the rest, while TakeAll withdraws every item visited. An equipped item leaves its slot
 * through TakeOff before its ownership is cleared. Nothing happens unless both manager singletons
 * exist.
 */
#include "online/NftSync.h"

#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/combat/CharacterData.h"
#include "battle/flow/TheEventManager.h"
#include "data/TheDataManager.h"
#include "data/TheWeaponManager.h"
#include "engine/core/Log.h"

namespace {

using E = TheEnumManager;
using Entries = std::vector<GameApi::dataObj>;

template <class Key>
using NameTable = std::span<const std::pair<Key, std::string_view>>;

// The account service names its NFT items; only these names map onto catalog items.
constexpr std::pair<E::WEAPON, std::string_view> kWeaponNames[] = {
    {E::WEAPON::weapon_3, "WEAPON 3"},   {E::WEAPON::weapon_6, "WEAPON 6"},   {E::WEAPON::weapon_9, "WEAPON 9"},
    {E::WEAPON::weapon_12, "WEAPON 12"}, {E::WEAPON::weapon_13, "WEAPON 13"}, {E::WEAPON::weapon_14, "WEAPON 14"},
};
constexpr std::pair<E::HAT, std::string_view> kHatNames[] = {
    {E::HAT::hat_3, "HELMET 3"}, {E::HAT::hat_5, "HELMET 5"}, {E::HAT::hat_7, "HELMET 7"}, {E::HAT::hat_8, "HELMET 8"},
};
constexpr std::pair<E::SHIELD, std::string_view> kShieldNames[] = {
    {E::SHIELD::shield_3, "SHIELD 3"}, {E::SHIELD::shield_5, "SHIELD 5"},
    {E::SHIELD::shield_7, "SHIELD 7"}, {E::SHIELD::shield_8, "SHIELD 8"},
};
constexpr std::pair<E::ARMOR, std::string_view> kArmorNames[] = {
    {E::ARMOR::armor_2, "ARMOR 2"}, {E::ARMOR::armor_5, "ARMOR 5"}, {E::ARMOR::armor_6, "ARMOR 6"},
};

/// How one item kind takes part in the sync.
template <class Record, class Key>
struct Category {
    // These point to members, not objects: the managers and the player record are looked up during
    // each sync, so the constants do not depend on when those are created.
    const std::vector<Key> CharacterData::*config;
    Record* (TheWeaponManager::*lookup)(Key);
    const Entries GameApi::accountData::*entries;
    Key ThePlayerData::*slot;
    /// What the slot holds once the item is taken off.
    Key fallback;
    /// Logged with the member name when an equipped item is taken away; none for weapons.
    const char* takenAwayLog;
    /// Whether an item the account no longer lists keeps its proficiency level.
    bool keepsProficiency;
    NameTable<Key> names;
};

// An unlisted weapon goes back to level 0 and its slot to weapon_defaul; the other three kinds
// keep their level and leave the slot at none.
const Category<WeaponData, E::WEAPON> kWeapons{&CharacterData::_LIST_CONFIG_WEAPON, &TheWeaponManager::GetWeapon,
                                               &GameApi::accountData::weapons, &ThePlayerData::WEAPON_IN_USE,
                                               E::WEAPON::weapon_defaul, nullptr, false, kWeaponNames};
const Category<HatData, E::HAT> kHats{&CharacterData::LIST_CONFIG_HAT, &TheWeaponManager::GetHat,
                                      &GameApi::accountData::helmets, &ThePlayerData::HAT_N_USE,
                                      E::HAT::none, "equiped hat ", true, kHatNames};
const Category<ShieldData, E::SHIELD> kShields{&CharacterData::LIST_CONFIG_SHIELD, &TheWeaponManager::GetShield,
                                               &GameApi::accountData::shields, &ThePlayerData::SHIELD_IN_USE,
                                               E::SHIELD::none, "equiped shield ", true, kShieldNames};
const Category<ArmorData, E::ARMOR> kArmors{&CharacterData::LIST_CONFIG_ARMOR, &TheWeaponManager::GetArmor,
                                            &GameApi::accountData::armours, &ThePlayerData::CURRENT_ARMOR,
                                            E::ARMOR::none, "equiped armor ", true, kArmorNames};

// An item missing from its table yields an empty name, which ListedProficiency treats as not
// listed, so Apply withdraws it.
template <class Key>
std::string_view NftName(NameTable<Key> names, Key key) {
    for (const auto& [member, name] : names) {
        if (member == key) return name;
    }
    return {};
}

/// The proficiency of the last entry named name, or none when no entry is.
std::optional<std::int32_t> ListedProficiency(const Entries& entries, std::string_view name) {
    std::optional<std::int32_t> proficiency;
    // An entry whose name was absent from the reply also has an empty name; without this test it
    // would match an item that has no table row.
    if (name.empty()) return proficiency;
    for (const GameApi::dataObj& entry : entries) {
        // There is no early exit, so WEAPON 3 listed at 2 and then at 5 gives 5. A level of 0 is
        // still a listing, distinct from none.
        if (entry.name == name) proficiency = entry.proficiency;
    }
    return proficiency;
}

template <class Record, class Key>
void TakeOff(const Category<Record, Key>& category, Key key, const char* log) {
    if (log) engine::Log::Info(std::string(log) + std::string(E::ToName(key)));
    // The slot changes first, so the save and the events below find the fallback in place.
    TheDataManager::PlayerRecord().*category.slot = category.fallback;
    TheDataManager::SaveCurrent();
    TheEventManager::PostGameEvent_OnChangeOutfit();
    TheEventManager::PostGameEvent_OnUpdateInfo();
}

/// Runs step on every NFT-flagged record of the category that the player character can equip.
template <class Record, class Key, class Step>
void ForEachNftItem(const Category<Record, Key>& category, Step step) {
    // Callers must have passed CanSync, since the pointer is not tested here.
    TheWeaponManager& catalog = *TheWeaponManager::Instance;
    const CharacterData* player = catalog.GetCharacterData(E::KIND_OF_CHARACTER::character);
    if (!player) return;
    for (Key key : player->*category.config) {
        Record* record = (catalog.*category.lookup)(key);
        if (!record || !record->isNFT) continue;
        step(*record, key);
        TheEventManager::PostGameEvent_OnUpdateInfo();
    }
}

template <class Record, class Key>
void ApplyCategory(const Category<Record, Key>& category, const GameApi::accountData& account) {
    ForEachNftItem(category, [&](Record& record, Key key) {
        // With armours listing only ARMOR 5 at 2, armor_5 becomes owned at level 2, while armor_2,
        // if flagged as NFT, loses ownership but keeps its level.
        const auto proficiency = ListedProficiency(account.*category.entries, NftName(category.names, key));
        if (proficiency) {
            record.SetACTIVED(true);
            record.proficiencyLevel = *proficiency;
            // Being listed does not keep an item equipped: it is still taken off, without a log
            // line, if UNLOCK says no once the new values are set.
            if (record.IS_CURRENT() && !record.UNLOCK()) TakeOff(category, key, nullptr);
            return;
        }
        // Taken off before ownership ends, so the save and events in TakeOff do not come while the
        // item is equipped but no longer owned.
        if (record.IS_CURRENT()) TakeOff(category, key, category.takenAwayLog);
        record.SetACTIVED(false);
        if (!category.keepsProficiency) record.proficiencyLevel = 0;
    });
}

template <class Record, class Key>
void TakeAllOfCategory(const Category<Record, Key>& category) {
    ForEachNftItem(category, [&](Record& record, Key key) {
        if (record.IS_CURRENT()) TakeOff(category, key, category.takenAwayLog);
        record.SetACTIVED(false);
        // Zeroed whatever keepsProficiency says: a hat at level 3 stays at 3 when merely unlisted
        // but drops to 0 here.
        record.proficiencyLevel = 0;
    });
}

bool CanSync() { return TheWeaponManager::Instance && TheDataManager::Instance; }

}  // namespace

void NftSync::Apply(const GameApi::accountData& account) {
    // Without both managers the whole sync is dropped, not deferred. The account's nfts list plays
    // no part in the four calls below.
    if (!CanSync()) return;
    ApplyCategory(kWeapons, account);
    ApplyCategory(kHats, account);
    ApplyCategory(kShields, account);
    ApplyCategory(kArmors, account);
}

void NftSync::TakeAll() {
    if (!CanSync()) return;
    TakeAllOfCategory(kWeapons);
    TakeAllOfCategory(kHats);
    TakeAllOfCategory(kShields);
    TakeAllOfCategory(kArmors);
}
