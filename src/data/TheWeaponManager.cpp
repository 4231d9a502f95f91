/*
 * Holds the catalog of weapons, hats, shields, armor, characters and supports, and looks records
 * up by their enum key. Awake makes the first instance the shared one and keeps it across scenes;
 * Start then gives each support without a stock entry its default. Lookups return pointers into
 * the catalog's own lists, or null, and log each missing record once.
 */
#include "data/TheWeaponManager.h"

#include "data/TheDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

using engine::Log;

void TheWeaponManager::Support::Init() {
    // An entry with a value of 0 still counts as present, so a player who has used up a support is
    // not given the default again.
    if (TheDataManager::PlayerRecord().GetSupport(_supportData.eSupport)) return;
    _supportData.SetValue(_supportData.iDefaultValue);
}

TheWeaponManager::TheWeaponManager(Def def)
    : LIST_WEAPON(std::move(def.LIST_WEAPON)),
      LIST_HAT(std::move(def.LIST_HAT)),
      LIST_SHIELD(std::move(def.LIST_SHIELD)),
      LIST_ARRMO(std::move(def.LIST_ARRMO)),
      LIST_CHARACTER_DATA(std::move(def.LIST_CHARACTER_DATA)) {
    for (SupportData& record : def.supports) LIST_SUPPORT.push_back({std::move(record)});
}

void TheWeaponManager::Awake() {
    if (Instance && Instance != this) {
        m_isDuplicate = true;
        Log::Warning("a second catalog on '" + gameObject().name + "' destroys itself; the first one keeps answering");
        scene().Destroy(gameObject());
        return;
    }
    // Reached only by the first instance; a duplicate has returned above and never takes over the
    // pointer.
    Instance = this;
    scene().DontDestroyOnLoad(gameObject());
}

void TheWeaponManager::Start() {
    // A duplicate made during a frame may start before its destroy takes effect at the frame's end.
    if (m_isDuplicate) return;
    // Init reads the live player record, so the data root must exist by now.
    for (Support& support : LIST_SUPPORT) support.Init();
    IsLoadDone = true;
}

void TheWeaponManager::OnDestroy() {
    // The test matters when a duplicate is destroyed: it must not clear the pointer to the
    // instance that stays.
    if (Instance == this) Instance = nullptr;
}

template <class Key>
void TheWeaponManager::ReportMissing(Key key) {
    std::string name = std::string(E::InfoOf<Key>().typeName) + ":" + std::string(E::ToName(key));
    // insert reports whether the name was new, which limits the log to one warning per type and
    // key however often the lookup is repeated.
    if (!m_reportedMissing.insert(name).second) return;
    Log::Warning("the catalog has no record for " + name);
}

// Returns the first match. The pointer refers to the list's own element, so it is valid only while
// that list is not resized.
template <class Record, class Key>
Record* TheWeaponManager::Find(std::vector<Record>& list, Key Record::*key, Key wanted) {
    for (Record& record : list) {
        if (record.*key == wanted) return &record;
    }
    ReportMissing(wanted);
    return nullptr;
}

WeaponData* TheWeaponManager::GetWeapon(E::WEAPON weapon) { return Find(LIST_WEAPON, &WeaponData::eWeapon, weapon); }

// Wearing nothing is a normal state, so none gives null without a warning; shields and armor do
// the same.
HatData* TheWeaponManager::GetHat(E::HAT hat) { return hat == E::HAT::none ? nullptr : Find(LIST_HAT, &HatData::eHat, hat); }

ShieldData* TheWeaponManager::GetShield(E::SHIELD shield) {
    return shield == E::SHIELD::none ? nullptr : Find(LIST_SHIELD, &ShieldData::eShield, shield);
}

ArmorData* TheWeaponManager::GetArmor(E::ARMOR armor) {
    return armor == E::ARMOR::none ? nullptr : Find(LIST_ARRMO, &ArmorData::eArmor, armor);
}

CharacterData* TheWeaponManager::GetCharacterData(E::KIND_OF_CHARACTER kind) {
    return Find(LIST_CHARACTER_DATA, &CharacterData::eKindOfCharacter, kind);
}

// Searches by itself because the key sits inside the nested _supportData, which the member pointer
// taken by Find cannot reach.
TheWeaponManager::Support* TheWeaponManager::GetSupport(E::SUPPORT support) {
    for (Support& wrapper : LIST_SUPPORT) {
        if (wrapper._supportData.eSupport == support) return &wrapper;
    }
    ReportMissing(support);
    return nullptr;
}
