/*
 * Holds the name tables behind the conversions between enumeration values and their text. A lookup
 * starts in the templates ToName or FromName, goes through InfoOf to the Info overload for that
 * enumeration, and scans the table it returns from front to back. The tables are constant data and
 * are only read, so lookups need no locking or set-up call. A new member needs both its enumerator
 * in the header and a row here; without the row, ToName gives an empty name and FromName finds
 * nothing.
 */
#include "battle/flow/TheEnumManager.h"

#include <array>

namespace {

using E = TheEnumManager;

// The array size must match the number of rows. Too many rows do not compile, but a size left too
// large compiles and adds a nameless entry of value 0, which FromName would accept for an empty
// name. This holds for the tables below too.
constexpr std::array<E::Member<E::GAME_MODE>, 2> kGameMode{{
    {"campain", E::GAME_MODE::campain},
    {"nightmare", E::GAME_MODE::nightmare},
}};

// Shares its four fireball names with WEAPON under other numbers, so convert between the two by
// name and not by casting: 14 is fireball_boss here but fireball_yellow there. Case counts in a
// lookup: effect_explosion_Freeze has a capital, effect_freeze has none.
constexpr std::array<E::Member<E::POOL>, 18> kPool{{
    {"effect_explosion_yellow", E::POOL::effect_explosion_yellow},
    {"arrow_detail", E::POOL::arrow_detail},
    {"effect_blood", E::POOL::effect_blood},
    {"effect_text_score", E::POOL::effect_text_score},
    {"effect_smock", E::POOL::effect_smock},
    {"effect_freeze", E::POOL::effect_freeze},
    {"effect_freeze_break", E::POOL::effect_freeze_break},
    {"drop_item", E::POOL::drop_item},
    {"item_text", E::POOL::item_text},
    {"main_character_weapon", E::POOL::main_character_weapon},
    {"fireball_yellow", E::POOL::fireball_yellow},
    {"eff_boss", E::POOL::eff_boss},
    {"fireball_blue", E::POOL::fireball_blue},
    {"fireball_freeze", E::POOL::fireball_freeze},
    {"fireball_boss", E::POOL::fireball_boss},
    {"effect_explosion_Freeze", E::POOL::effect_explosion_Freeze},
    {"effect_explosion_Blue", E::POOL::effect_explosion_Blue},
    {"effect_explosion_Boss", E::POOL::effect_explosion_Boss},
}};

// The name shield also occurs in SUPPORT, where it is 3 and not 1; the enumeration type given to
// FromName decides which table is searched.
constexpr std::array<E::Member<E::KIND_OF_ITEM>, 4> kKindOfItem{{
    {"weapon", E::KIND_OF_ITEM::weapon},
    {"shield", E::KIND_OF_ITEM::shield},
    {"hat", E::KIND_OF_ITEM::hat},
    {"outfit", E::KIND_OF_ITEM::outfit},
}};

// Rows follow the numeric values, so the thrown weapons end at 13, fireball_yellow takes 14, and
// the other three fireballs come only after the soldiers' weapons, at 22 to 24. The fireballs are
// therefore not one continuous range. FromName on "weapon_3" gives 2, and on "soldier_weapon_3"
// gives 17.
constexpr std::array<E::Member<E::WEAPON>, 25> kWeapon{{
    {"weapon_defaul", E::WEAPON::weapon_defaul},
    {"weapon_2", E::WEAPON::weapon_2},
    {"weapon_3", E::WEAPON::weapon_3},
    {"weapon_4", E::WEAPON::weapon_4},
    {"weapon_5", E::WEAPON::weapon_5},
    {"weapon_6", E::WEAPON::weapon_6},
    {"weapon_7", E::WEAPON::weapon_7},
    {"weapon_8", E::WEAPON::weapon_8},
    {"weapon_9", E::WEAPON::weapon_9},
    {"weapon_10", E::WEAPON::weapon_10},
    {"weapon_11", E::WEAPON::weapon_11},
    {"weapon_12", E::WEAPON::weapon_12},
    {"weapon_13", E::WEAPON::weapon_13},
    {"weapon_14", E::WEAPON::weapon_14},
    {"fireball_yellow", E::WEAPON::fireball_yellow},
    {"soldier_weapon_1", E::WEAPON::soldier_weapon_1},
    {"soldier_weapon_2", E::WEAPON::soldier_weapon_2},
    {"soldier_weapon_3", E::WEAPON::soldier_weapon_3},
    {"soldier_weapon_4", E::WEAPON::soldier_weapon_4},
    {"soldier_weapon_5", E::WEAPON::soldier_weapon_5},
    {"soldier_weapon_6", E::WEAPON::soldier_weapon_6},
    {"soldier_weapon_7", E::WEAPON::soldier_weapon_7},
    {"fireball_blue", E::WEAPON::fireball_blue},
    {"fireball_freeze", E::WEAPON::fireball_freeze},
    {"fireball_boss", E::WEAPON::fireball_boss},
}};

// Since none takes 0, the number in a name equals its value: "shield_3" gives 3, whereas
// "weapon_3" gives 2.
constexpr std::array<E::Member<E::SHIELD>, 9> kShield{{
    {"none", E::SHIELD::none},
    {"shield_1", E::SHIELD::shield_1},
    {"shield_2", E::SHIELD::shield_2},
    {"shield_3", E::SHIELD::shield_3},
    {"shield_4", E::SHIELD::shield_4},
    {"shield_5", E::SHIELD::shield_5},
    {"shield_6", E::SHIELD::shield_6},
    {"shield_7", E::SHIELD::shield_7},
    {"shield_8", E::SHIELD::shield_8},
}};

// The name none is also in the shield and armor tables; all three give it 0, but as values of
// different types.
constexpr std::array<E::Member<E::HAT>, 9> kHat{{
    {"none", E::HAT::none},
    {"hat_1", E::HAT::hat_1},
    {"hat_2", E::HAT::hat_2},
    {"hat_3", E::HAT::hat_3},
    {"hat_4", E::HAT::hat_4},
    {"hat_5", E::HAT::hat_5},
    {"hat_6", E::HAT::hat_6},
    {"hat_7", E::HAT::hat_7},
    {"hat_8", E::HAT::hat_8},
}};

// Ends at armor_6, two short of shields and hats, so a number valid for those may name no armor:
// ToName on 7 gives an empty name.
constexpr std::array<E::Member<E::ARMOR>, 7> kArmor{{
    {"none", E::ARMOR::none},
    {"armor_1", E::ARMOR::armor_1},
    {"armor_2", E::ARMOR::armor_2},
    {"armor_3", E::ARMOR::armor_3},
    {"armor_4", E::ARMOR::armor_4},
    {"armor_5", E::ARMOR::armor_5},
    {"armor_6", E::ARMOR::armor_6},
}};

// The name medium is also in SPEED, with the same value 1.
constexpr std::array<E::Member<E::KIND_OF_ITEM_STRONG>, 3> kKindOfItemStrong{{
    {"weak", E::KIND_OF_ITEM_STRONG::weak},
    {"medium", E::KIND_OF_ITEM_STRONG::medium},
    {"strong", E::KIND_OF_ITEM_STRONG::strong},
}};

// TheEventManager logs these names when a support is activated.
constexpr std::array<E::Member<E::SUPPORT>, 4> kSupport{{
    {"supper_arrow", E::SUPPORT::supper_arrow},
    {"freeze", E::SUPPORT::freeze},
    {"more_hp", E::SUPPORT::more_hp},
    {"shield", E::SUPPORT::shield},
}};

// TheLevel treats records of kind character as the player's and leaves them out of random levels;
// the other three kinds count as enemies there.
constexpr std::array<E::Member<E::KIND_OF_CHARACTER>, 4> kKindOfCharacter{{
    {"character", E::KIND_OF_CHARACTER::character},
    {"enemy_magic", E::KIND_OF_CHARACTER::enemy_magic},
    {"enemy_archer", E::KIND_OF_CHARACTER::enemy_archer},
    {"enemy_soldier", E::KIND_OF_CHARACTER::enemy_soldier},
}};

// As pack_FreeCoin takes 0, pack_1 to pack_5 have the values 1 to 5.
constexpr std::array<E::Member<E::IAP_PACKAGE>, 6> kIapPackage{{
    {"pack_FreeCoin", E::IAP_PACKAGE::pack_FreeCoin},
    {"pack_1", E::IAP_PACKAGE::pack_1},
    {"pack_2", E::IAP_PACKAGE::pack_2},
    {"pack_3", E::IAP_PACKAGE::pack_3},
    {"pack_4", E::IAP_PACKAGE::pack_4},
    {"pack_5", E::IAP_PACKAGE::pack_5},
}};

constexpr std::array<E::Member<E::KIND_OF_ARROW>, 2> kKindOfArrow{{
    {"fireball", E::KIND_OF_ARROW::fireball},
    {"arrow", E::KIND_OF_ARROW::arrow},
}};

// TheLevel looks for is_weapon among the live projectiles to tell whether one is still in play.
constexpr std::array<E::Member<E::COLLIDER>, 6> kCollider{{
    {"is_body", E::COLLIDER::is_body},
    {"is_weapon", E::COLLIDER::is_weapon},
    {"is_enemy_ground", E::COLLIDER::is_enemy_ground},
    {"is_player_shield", E::COLLIDER::is_player_shield},
    {"is_ground", E::COLLIDER::is_ground},
    {"is_drop_item", E::COLLIDER::is_drop_item},
}};

// Row order matters here because four members share the value 50. ToName on 50 stops at
// hit_weapon, so a name does not survive a round trip: "hit_hat" becomes 50 and comes back as
// "hit_weapon". Putting another of the four first would change the name shown for all of them.
constexpr std::array<E::Member<E::SCORE>, 7> kScore{{
    {"hit_weapon", E::SCORE::hit_weapon},
    {"hit_fireball", E::SCORE::hit_fireball},
    {"headshot", E::SCORE::headshot},
    {"hit_hat", E::SCORE::hit_hat},
    {"hit_shield", E::SCORE::hit_shield},
    {"kill_enemy", E::SCORE::kill_enemy},
    {"hit_body", E::SCORE::hit_body},
}};

constexpr std::array<E::Member<E::SPEED>, 3> kSpeed{{
    {"slow", E::SPEED::slow},
    {"medium", E::SPEED::medium},
    {"fast", E::SPEED::fast},
}};

}  // namespace

// The info object is built once, on the first call, and the returned reference stays valid for the
// rest of the run. It refers to the table through a span and does not copy it, which works because
// the table has static lifetime. The other overloads follow the same pattern.
const E::EnumInfo<E::GAME_MODE>& TheEnumManager::Info(GAME_MODE) {
    static const EnumInfo<GAME_MODE> info{"GAME_MODE", kGameMode};
    return info;
}

const E::EnumInfo<E::POOL>& TheEnumManager::Info(POOL) {
    static const EnumInfo<POOL> info{"POOL", kPool};
    return info;
}

const E::EnumInfo<E::KIND_OF_ITEM>& TheEnumManager::Info(KIND_OF_ITEM) {
    static const EnumInfo<KIND_OF_ITEM> info{"KIND_OF_ITEM", kKindOfItem};
    return info;
}

const E::EnumInfo<E::WEAPON>& TheEnumManager::Info(WEAPON) {
    static const EnumInfo<WEAPON> info{"WEAPON", kWeapon};
    return info;
}

const E::EnumInfo<E::SHIELD>& TheEnumManager::Info(SHIELD) {
    static const EnumInfo<SHIELD> info{"SHIELD", kShield};
    return info;
}

const E::EnumInfo<E::HAT>& TheEnumManager::Info(HAT) {
    static const EnumInfo<HAT> info{"HAT", kHat};
    return info;
}

const E::EnumInfo<E::ARMOR>& TheEnumManager::Info(ARMOR) {
    static const EnumInfo<ARMOR> info{"ARMOR", kArmor};
    return info;
}

const E::EnumInfo<E::KIND_OF_ITEM_STRONG>& TheEnumManager::Info(KIND_OF_ITEM_STRONG) {
    static const EnumInfo<KIND_OF_ITEM_STRONG> info{"KIND_OF_ITEM_STRONG", kKindOfItemStrong};
    return info;
}

const E::EnumInfo<E::SUPPORT>& TheEnumManager::Info(SUPPORT) {
    static const EnumInfo<SUPPORT> info{"SUPPORT", kSupport};
    return info;
}

const E::EnumInfo<E::KIND_OF_CHARACTER>& TheEnumManager::Info(KIND_OF_CHARACTER) {
    static const EnumInfo<KIND_OF_CHARACTER> info{"KIND_OF_CHARACTER", kKindOfCharacter};
    return info;
}

const E::EnumInfo<E::IAP_PACKAGE>& TheEnumManager::Info(IAP_PACKAGE) {
    static const EnumInfo<IAP_PACKAGE> info{"IAP_PACKAGE", kIapPackage};
    return info;
}

const E::EnumInfo<E::KIND_OF_ARROW>& TheEnumManager::Info(KIND_OF_ARROW) {
    static const EnumInfo<KIND_OF_ARROW> info{"KIND_OF_ARROW", kKindOfArrow};
    return info;
}

const E::EnumInfo<E::COLLIDER>& TheEnumManager::Info(COLLIDER) {
    static const EnumInfo<COLLIDER> info{"COLLIDER", kCollider};
    return info;
}

// InfoOf calls this with the value 0, which is no SCORE member; that is harmless because the
// unnamed parameter is never read.
const E::EnumInfo<E::SCORE>& TheEnumManager::Info(SCORE) {
    static const EnumInfo<SCORE> info{"SCORE", kScore};
    return info;
}

const E::EnumInfo<E::SPEED>& TheEnumManager::Info(SPEED) {
    static const EnumInfo<SPEED> info{"SPEED", kSpeed};
    return info;
}
