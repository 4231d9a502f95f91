/*
 * Turns a combatant kind's configured record and the player's current level into concrete numbers
 * and equipment. An enemy's weapon, hat or shield takes two stages: one roll picks a strength
 * class from a level band, then a random search of the kind's configured list looks for an item of
 * that class, whose catalog record is returned. The player skips both and gets what the player
 * record names as equipped. The catalog must exist before equipment is drawn. Searches keep their
 * progress in the record itself, so the drawing methods are not const.
 */
#include "battle/combat/CharacterData.h"

#include <cassert>
#include <climits>

#include "battle/combat/GameMath.h"
#include "data/TheDataManager.h"
#include "data/TheWeaponManager.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"

namespace {

using E = TheEnumManager;
using Strength = E::KIND_OF_ITEM_STRONG;

/// Which strength class a roll of 0..100 asks for, by level: rolls up to weakUpTo ask for weak, then
/// up to mediumUpTo for medium, then up to strongUpTo for strong; -1 leaves a class out, and a roll
/// above every bound asks for nothing.
struct StrengthBand {
    std::int32_t highestLevel;
    std::int32_t weakUpTo;
    std::int32_t mediumUpTo;
    std::int32_t strongUpTo;
};

// Rows are scanned in order and the first whose highestLevel is not exceeded wins, so they must
// stay ascending, with INT_MAX catching levels above 100. Each row's last used bound is 100, so a
// weapon roll always yields a class; GetWeapon dereferences the result on that promise.
constexpr StrengthBand kWeaponBands[] = {{5, 100, -1, -1},  {10, 90, 100, -1}, {20, 80, 95, 100},     {40, 70, 90, 100},
                                         {80, 40, 70, 100}, {100, 30, 80, 100}, {INT_MAX, 20, 50, 100}};
// These rows stop below 100, and the remaining rolls mean no item. At level 15 the third row
// applies: 0 to 40 is weak, 41 to 50 medium, 51 to 55 strong, and 56 to 100 gives nothing.
constexpr StrengthBand kProtectionBands[] = {{5, 10, -1, -1},  {10, 10, 20, -1},  {20, 40, 50, 55},    {40, 50, 60, 65},
                                             {80, 60, 70, 75}, {100, 60, 75, 80}, {INT_MAX, 50, 70, 80}};

template <std::size_t N>
std::optional<Strength> DrawStrength(const StrengthBand (&bands)[N]) {
    const std::int32_t level = GameMath::CurrentLevel();
    const std::int32_t roll = engine::Random::Range(0, 101);
    for (const StrengthBand& band : bands) {
        if (level > band.highestLevel) continue;
        if (roll <= band.weakUpTo) return Strength::weak;
        if (roll <= band.mediumUpTo) return Strength::medium;
        if (roll <= band.strongUpTo) return Strength::strong;
        return std::nullopt;
    }
    return std::nullopt;
}

// With asserts compiled out a missing catalog comes back as nullptr, so callers test the result
// before using it.
TheWeaponManager* Catalog() {
    assert(TheWeaponManager::Instance && "create the catalog (TheWeaponManager) before combatant loadouts are drawn");
    return TheWeaponManager::Instance;
}

template <class Record>
std::optional<Strength> StrengthOf(const Record* record) {
    return record ? std::optional<Strength>(record->eStrong) : std::nullopt;
}

}  // namespace

std::int32_t CharacterData::BASE_HP() const {
    if (IsPlayer()) return iBaseHp;
    std::int32_t hp = GameMath::SaturatingAdd(iBaseHp, GameMath::Truncate(float(GameMath::CurrentLevel()) * 2.3f));
    // The cap comes before the nightmare doubling, so nightmare enemies can reach 400. With a base
    // of 100, level 7 gives 100 + 16 = 116, while level 60 gives 238, cut to 200 and doubled to
    // 400 in nightmare.
    if (hp > 200) hp = 200;
    return GameMath::CurrentMode() == E::GAME_MODE::nightmare ? GameMath::SaturatingMultiply(hp, 2) : hp;
}

std::int32_t CharacterData::BASE_HP_BOSS() const {
    const std::int32_t level = GameMath::CurrentLevel();
    std::int32_t factor = 30;
    if (level <= 20) {
        factor = 10;
    } else if (level <= 50) {
        factor = 15;
    } else if (level <= 80) {
        factor = 20;
    }
    // BASE_HP already holds the cap and the nightmare doubling, so the factor multiplies both: at
    // level 90 in nightmare a boss has 400 x 30 = 12000.
    return GameMath::SaturatingMultiply(BASE_HP(), factor);
}

float CharacterData::GetAttackSpeed() const {
    const std::int32_t level = GameMath::CurrentLevel();
    if (level < 5) return 7.0f;
    if (level <= 9) return 6.0f;
    if (level <= 29) return 5.0f;
    return 4.0f;
}

const engine::Template* CharacterData::GetPrefab() const {
    // A single template is loaded whatever the kind and without using up a random number; several
    // templates on a kind other than enemy_archer give nullptr.
    if (LIST_PREFAB.size() == 1) return engine::Resources::Load(LIST_PREFAB.front());
    if (eKindOfCharacter == E::KIND_OF_CHARACTER::enemy_archer && !LIST_PREFAB.empty()) {
        return engine::Resources::Load(LIST_PREFAB[std::size_t(engine::Random::Range(0, int(LIST_PREFAB.size())))]);
    }
    return nullptr;
}

WeaponData* CharacterData::GetWeapon(E::WEAPON weapon) const {
    TheWeaponManager* catalog = Catalog();
    return catalog ? catalog->GetWeapon(weapon) : nullptr;
}

WeaponData* CharacterData::GetWeapon() {
    if (IsPlayer()) return GetWeapon(TheDataManager::PlayerRecord().WEAPON_IN_USE);
    const auto weapon = FindWeapon(*DrawStrength(kWeaponBands));
    return weapon ? GetWeapon(*weapon) : nullptr;
}

HatData* CharacterData::GetHat() {
    TheWeaponManager* catalog = Catalog();
    if (!catalog) return nullptr;
    if (IsPlayer()) return catalog->GetHat(TheDataManager::PlayerRecord().HAT_N_USE);
    // Hat and shield each make their own roll, so an enemy may get both, either or neither.
    const auto strength = DrawStrength(kProtectionBands);
    return strength ? catalog->GetHat(FindHat(*strength)) : nullptr;
}

ShieldData* CharacterData::GetShield() {
    TheWeaponManager* catalog = Catalog();
    if (!catalog) return nullptr;
    if (IsPlayer()) return catalog->GetShield(TheDataManager::PlayerRecord().SHIELD_IN_USE);
    const auto strength = DrawStrength(kProtectionBands);
    return strength ? catalog->GetShield(FindShield(*strength)) : nullptr;
}

ArmorData* CharacterData::GetArrmor() {
    if (!IsPlayer()) return nullptr;
    TheWeaponManager* catalog = Catalog();
    return catalog ? catalog->GetArmor(TheDataManager::PlayerRecord().CURRENT_ARMOR) : nullptr;
}

// Draws with replacement, so an item may be tried twice and a matching one missed. With MAX_FIND
// 10, eleven draws are checked; the twelfth index is drawn but dropped when _count reaches 11. If
// one item in five matches, the search fails about 9% of the time (0.8 to the power 11).
template <class Key, class StrengthOfKey>
std::optional<Key> CharacterData::Search(const std::vector<Key>& list, E::KIND_OF_ITEM_STRONG strength, StrengthOfKey strengthOf) {
    if (list.empty()) return std::nullopt;
    const int size = int(list.size());
    _count = 0;
    _index = engine::Random::Range(0, size);
    for (;;) {
        // A configured item without a catalog record has no strength and never matches.
        if (strengthOf(list[std::size_t(_index)]) == strength) return list[std::size_t(_index)];
        _index = engine::Random::Range(0, size);
        ++_count;
        if (_count > MAX_FIND) return std::nullopt;
    }
}

std::optional<E::WEAPON> CharacterData::FindWeapon(E::KIND_OF_ITEM_STRONG strength) {
    TheWeaponManager* catalog = Catalog();
    if (!catalog || _LIST_CONFIG_WEAPON.empty()) return std::nullopt;
    const auto found = Search(_LIST_CONFIG_WEAPON, strength, [catalog](E::WEAPON w) { return StrengthOf(catalog->GetWeapon(w)); });
    // The fallback ignores the requested strength, so the first configured weapon may turn up at a
    // level whose band excludes its class.
    return found ? *found : _LIST_CONFIG_WEAPON.front();
}

E::HAT CharacterData::FindHat(E::KIND_OF_ITEM_STRONG strength) {
    TheWeaponManager* catalog = Catalog();
    if (!catalog) return E::HAT::none;
    return Search(LIST_CONFIG_HAT, strength, [catalog](E::HAT h) { return StrengthOf(catalog->GetHat(h)); }).value_or(E::HAT::none);
}

E::SHIELD CharacterData::FindShield(E::KIND_OF_ITEM_STRONG strength) {
    TheWeaponManager* catalog = Catalog();
    if (!catalog) return E::SHIELD::none;
    return Search(LIST_CONFIG_SHIELD, strength, [catalog](E::SHIELD s) { return StrengthOf(catalog->GetShield(s)); })
        .value_or(E::SHIELD::none);
}
