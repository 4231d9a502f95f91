#pragma once
#include <set>
#include <string>
#include <vector>

#include "battle/combat/CharacterData.h"
#include "data/ArmorData.h"
#include "data/HatData.h"
#include "data/ShieldData.h"
#include "data/SupportData.h"
#include "data/WeaponData.h"
#include "engine/core/Component.h"

/// The item catalog: a long-lived singleton holding every item, support and combatant record, found
/// by key. Lookups search the lists in order and return the first match, or nullptr when none matches
/// (logged once per missing key; empty slots, `none`, are not missing). Before its first frame it gives
/// every support the player holds no stock of its default stock.
///
/// A second catalog (a later scene holding one too) destroys its own object; lookups keep answering
/// from the first.
class TheWeaponManager : public engine::Component {
public:
    using E = TheEnumManager;

    /// A support record and its start-up step.
    struct Support {
        SupportData _supportData;
        /// Gives the player the default stock when the player record has no entry yet (saves).
        void Init();
    };

    /// The lists, as the assets give them.
    struct Def {
        std::vector<SupportData> supports;
        std::vector<WeaponData> LIST_WEAPON;
        std::vector<HatData> LIST_HAT;
        std::vector<ShieldData> LIST_SHIELD;
        std::vector<ArmorData> LIST_ARRMO;
        std::vector<CharacterData> LIST_CHARACTER_DATA;
    };

    /// The one live catalog, or nullptr.
    static inline TheWeaponManager* Instance = nullptr;

    explicit TheWeaponManager(Def def);

    /// True once the start-up pass over the supports has run.
    bool IsLoadDone = false;
    std::vector<Support> LIST_SUPPORT;
    std::vector<WeaponData> LIST_WEAPON;
    std::vector<HatData> LIST_HAT;
    std::vector<ShieldData> LIST_SHIELD;
    std::vector<ArmorData> LIST_ARRMO;
    std::vector<CharacterData> LIST_CHARACTER_DATA;

    WeaponData* GetWeapon(E::WEAPON weapon);
    HatData* GetHat(E::HAT hat);
    ShieldData* GetShield(E::SHIELD shield);
    ArmorData* GetArmor(E::ARMOR armor);
    CharacterData* GetCharacterData(E::KIND_OF_CHARACTER kind);
    Support* GetSupport(E::SUPPORT support);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    template <class Record, class Key>
    Record* Find(std::vector<Record>& list, Key Record::*key, Key wanted);
    template <class Key>
    void ReportMissing(Key key);

    /// "TYPE:member" of every key already reported missing.
    std::set<std::string> m_reportedMissing;
    bool m_isDuplicate = false;
};
