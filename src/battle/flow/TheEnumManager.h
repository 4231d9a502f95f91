#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

/// The common vocabulary of the game. Member names are part of the save file (the player record
/// writes its enumeration fields by name), so they are spelt exactly as the file expects,
/// `weapon_defaul`, `campain` and `supper_arrow` included. Every value is explicit and stable.
struct TheEnumManager {
    enum class GAME_MODE : std::int32_t { campain = 0, nightmare = 1 };

    enum class POOL : std::int32_t {
        effect_explosion_yellow = 0,
        arrow_detail = 1,
        effect_blood = 2,
        effect_text_score = 3,
        effect_smock = 4,
        effect_freeze = 5,
        effect_freeze_break = 6,
        drop_item = 7,
        item_text = 8,
        main_character_weapon = 9,
        fireball_yellow = 10,
        eff_boss = 11,
        fireball_blue = 12,
        fireball_freeze = 13,
        fireball_boss = 14,
        effect_explosion_Freeze = 15,
        effect_explosion_Blue = 16,
        effect_explosion_Boss = 17,
    };

    /// The four equipment panels of the menu.
    enum class KIND_OF_ITEM : std::int32_t { weapon = 0, shield = 1, hat = 2, outfit = 3 };

    /// Thrown weapons (weapon_N is N - 1), casters' fireballs and soldiers' weapons (soldier_weapon_N is N + 14).
    enum class WEAPON : std::int32_t {
        weapon_defaul = 0,
        weapon_2 = 1,
        weapon_3 = 2,
        weapon_4 = 3,
        weapon_5 = 4,
        weapon_6 = 5,
        weapon_7 = 6,
        weapon_8 = 7,
        weapon_9 = 8,
        weapon_10 = 9,
        weapon_11 = 10,
        weapon_12 = 11,
        weapon_13 = 12,
        weapon_14 = 13,
        fireball_yellow = 14,
        soldier_weapon_1 = 15,
        soldier_weapon_2 = 16,
        soldier_weapon_3 = 17,
        soldier_weapon_4 = 18,
        soldier_weapon_5 = 19,
        soldier_weapon_6 = 20,
        soldier_weapon_7 = 21,
        fireball_blue = 22,
        fireball_freeze = 23,
        fireball_boss = 24,
    };

    /// `none` is the empty slot.
    enum class SHIELD : std::int32_t { none = 0, shield_1, shield_2, shield_3, shield_4, shield_5, shield_6, shield_7, shield_8 };
    enum class HAT : std::int32_t { none = 0, hat_1, hat_2, hat_3, hat_4, hat_5, hat_6, hat_7, hat_8 };
    enum class ARMOR : std::int32_t { none = 0, armor_1, armor_2, armor_3, armor_4, armor_5, armor_6 };

    /// Strength class of an item; enemy loadouts ask for one.
    enum class KIND_OF_ITEM_STRONG : std::int32_t { weak = 0, medium = 1, strong = 2 };

    /// Consumable battle supports.
    enum class SUPPORT : std::int32_t { supper_arrow = 0, freeze = 1, more_hp = 2, shield = 3 };

    enum class KIND_OF_CHARACTER : std::int32_t { character = 0, enemy_magic = 1, enemy_archer = 2, enemy_soldier = 3 };

    enum class IAP_PACKAGE : std::int32_t { pack_FreeCoin = 0, pack_1, pack_2, pack_3, pack_4, pack_5 };

    /// How a projectile behaves on contact: a fireball explodes, an arrow sticks or bounces.
    enum class KIND_OF_ARROW : std::int32_t { fireball = 0, arrow = 1 };

    /// The tag a collider carries so that a projectile knows what it touched.
    enum class COLLIDER : std::int32_t {
        is_body = 0,
        is_weapon = 1,
        is_enemy_ground = 2,
        is_player_shield = 3,
        is_ground = 4,
        is_drop_item = 5,
    };

    /// Battle score points; the value is the number of points. Several members share 50, so a value
    /// alone does not say which event earned it (and its name reads as the first of them).
    enum class SCORE : std::int32_t {
        hit_weapon = 50,
        hit_fireball = 50,
        headshot = 1000,
        hit_hat = 50,
        hit_shield = 50,
        kill_enemy = 300,
        hit_body = 200,
    };

    enum class SPEED : std::int32_t { slow = 0, medium = 1, fast = 2 };

    template <class E>
    struct Member {
        std::string_view name;
        E value;
    };

    template <class E>
    struct EnumInfo {
        /// The enumeration's own name, for messages ("WEAPON").
        std::string_view typeName;
        /// Every member in declaration order.
        std::span<const Member<E>> members;
    };

    // One table per enumeration; the argument only selects the overload.
    static const EnumInfo<GAME_MODE>& Info(GAME_MODE);
    static const EnumInfo<POOL>& Info(POOL);
    static const EnumInfo<KIND_OF_ITEM>& Info(KIND_OF_ITEM);
    static const EnumInfo<WEAPON>& Info(WEAPON);
    static const EnumInfo<SHIELD>& Info(SHIELD);
    static const EnumInfo<HAT>& Info(HAT);
    static const EnumInfo<ARMOR>& Info(ARMOR);
    static const EnumInfo<KIND_OF_ITEM_STRONG>& Info(KIND_OF_ITEM_STRONG);
    static const EnumInfo<SUPPORT>& Info(SUPPORT);
    static const EnumInfo<KIND_OF_CHARACTER>& Info(KIND_OF_CHARACTER);
    static const EnumInfo<IAP_PACKAGE>& Info(IAP_PACKAGE);
    static const EnumInfo<KIND_OF_ARROW>& Info(KIND_OF_ARROW);
    static const EnumInfo<COLLIDER>& Info(COLLIDER);
    static const EnumInfo<SCORE>& Info(SCORE);
    static const EnumInfo<SPEED>& Info(SPEED);

    template <class E>
    static const EnumInfo<E>& InfoOf() {
        return Info(E{});
    }

    /// The member name of a value; empty for a value that names no member. Values shared by several
    /// members read as the first of them.
    template <class E>
    static std::string_view ToName(E value) {
        for (const auto& member : InfoOf<E>().members) {
            if (member.value == value) return member.name;
        }
        return {};
    }

    /// The member with exactly this name (case-sensitive, no trimming), or none.
    template <class E>
    static std::optional<E> FromName(std::string_view name) {
        for (const auto& member : InfoOf<E>().members) {
            if (member.name == name) return member.value;
        }
        return std::nullopt;
    }
};
