#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/TheEnumManager.h"

namespace engine {
struct Template;
}
class WeaponData;
class HatData;
class ShieldData;
class ArmorData;

/// The record of one kind of combatant (assets/characters.json): base hit points, the template(s) of
/// its scene object and the equipment it may carry. For the player kind the configured item lists are
/// also what the menu offers. L below is the player record's current level, read at each call.
class CharacterData {
public:
    using E = TheEnumManager;

    E::KIND_OF_CHARACTER eKindOfCharacter = E::KIND_OF_CHARACTER::character;
    /// Weapons this kind may carry; for enemies the first is the fallback of the loadout search.
    std::vector<E::WEAPON> _LIST_CONFIG_WEAPON;
    std::vector<E::HAT> LIST_CONFIG_HAT;
    std::vector<E::SHIELD> LIST_CONFIG_SHIELD;
    /// Armours the menu offers the player; enemies wear none.
    std::vector<E::ARMOR> LIST_CONFIG_ARMOR;
    /// Asset paths of the templates of this kind: exactly one, except throwers, which may have several.
    std::vector<std::string> LIST_PREFAB;
    /// Hit points before level and mode, at least 1.
    std::int32_t iBaseHp = 0;
    /// Redraws the loadout search may make after its first draw.
    std::int32_t MAX_FIND = 10;

    /// The player's: iBaseHp. An enemy's: iBaseHp + trunc(L x 2.3), at most 200, doubled in nightmare mode.
    std::int32_t BASE_HP() const;
    /// BASE_HP x 10 up to level 20, x 15 to 50, x 20 to 80, x 30 above.
    std::int32_t BASE_HP_BOSS() const;
    /// Seconds between attacks: 7 below level 5, 6 to 9, 5 to 29, then 4.
    float GetAttackSpeed() const;
    /// The one template; for throwers with several, one drawn at random; otherwise none.
    const engine::Template* GetPrefab() const;

    /// The weapon to carry: the equipped one for the player, one drawn by level and strength for an
    /// enemy (never none while the configured list holds a weapon with a catalog record).
    WeaponData* GetWeapon();
    /// The catalog record of that weapon, or nullptr.
    WeaponData* GetWeapon(E::WEAPON weapon) const;
    /// The hat, shield or armour to wear, or nullptr for none.
    HatData* GetHat();
    ShieldData* GetShield();
    ArmorData* GetArrmor();

    /// A configured item of the strength class, searched by up to MAX_FIND + 1 random draws. A weapon
    /// search that fails falls back to the first configured weapon; an empty list gives none.
    std::optional<E::WEAPON> FindWeapon(E::KIND_OF_ITEM_STRONG strength);
    /// `none` when the search fails or the list is empty.
    E::HAT FindHat(E::KIND_OF_ITEM_STRONG strength);
    E::SHIELD FindShield(E::KIND_OF_ITEM_STRONG strength);

private:
    template <class Key, class StrengthOf>
    std::optional<Key> Search(const std::vector<Key>& list, E::KIND_OF_ITEM_STRONG strength, StrengthOf strengthOf);
    bool IsPlayer() const { return eKindOfCharacter == E::KIND_OF_CHARACTER::character; }

    /// Working state of the loadout search: redraws so far and the drawn index.
    std::int32_t _count = 0;
    std::int32_t _index = 0;
};
