#pragma once
#include <cstdint>

#include "battle/flow/TheEnumManager.h"
#include "engine/core/Math.h"

/// The balancing formulas and a few shared constants. Every level-dependent formula reads the player
/// record at the moment of the call: L is its CURRENT_LEVEL (the selected mode's counter), the mode
/// its eGAME_MODE. Arithmetic is single precision and converts to integers by dropping the fraction.
/// Random draws go through the engine's generator; "a roll" is an integer from 0 to 100 inclusive.
///
/// Levels and coins come from the save file, which a player can edit, so conversions and sums that
/// could leave the 32-bit range saturate at its limits instead; in-range results are the plain ones.
class GameMath {
public:
    /// Far outside the view, in world units: pooled and waiting objects are parked here.
    static constexpr engine::Vec2 HIDING_POS{1000.0f, 1000.0f};
    /// Where the player's character stands, in world units.
    static constexpr engine::Vec2 MAIN_CHARACTER_POS{-6.57f, -3.66f};

    /// Coins per point of a weapon's base damage.
    static constexpr std::int32_t UNIT_PRICE_WEAPON_DAMAGE = 12;
    /// Coins per point of a hat's headshot value.
    static constexpr std::int32_t UNIT_PRICE_HAT_DEFENSE = 130;
    /// Coins per point of a shield's base defence.
    static constexpr std::int32_t UNIT_PRICE_SHIELD_DEFENSE = 150;
    /// Coins per hit point of an armour.
    static constexpr std::int32_t UNIT_PRICE_ARMOR_HP = 3;

    /// Enemies of the level: 2 below level 3 up to 60 for levels 80 to 99; from 100 a fresh draw of 60..79.
    static std::int32_t GetNumberEnemyEachLevel();
    /// Levels 5, 10, 15, ...; never level 0 or below.
    static bool IsBossLevel();
    /// Fireballs per caster attack, 1 to 3. A boss always throws 3 and draws nothing; otherwise one
    /// roll is always drawn, also below level 10 where the answer is 1.
    static std::int32_t GetNumberShotOfMagic(bool isBoss = false);
    /// Whether an enemy thrower aims at the player this time: a roll of at most 10 (campaign) or 15
    /// (nightmare). The roll is remembered.
    static bool ConfigHitCharacterOfArcherShot();
    /// Movement speed of a speed class, in world units per second; 1.0 for a value that names no class.
    static float GetSpeed(TheEnumManager::SPEED speed);
    /// Coins for a victory with this battle score: score / (140, 150, 160 or 190 by level), at least 10.
    static std::int32_t CalcGiftcoin(std::int32_t _score);
    /// Enemy hit points: base + 2 L, at most 500, doubled in nightmare mode, times 30 for a boss.
    static std::int32_t CalEnemyHp(std::int32_t _iBaseHp, bool isBoss);
    /// Unlock levels of the item with this index (its enumeration value), from i^2 formulas.
    static std::int32_t GetLevelToUnlockWeapon(std::int32_t _index);
    static std::int32_t GetLevelToUnlockHat(std::int32_t _index);
    static std::int32_t GetLevelToUnlockArmor(std::int32_t _index);
    static std::int32_t GetLevelToUnlockShield(std::int32_t _index);

    // Saturating 32-bit arithmetic for values an edited save can push to the limits.
    /// The float with its fraction dropped, clamped to the 32-bit range; NaN gives 0.
    static std::int32_t Truncate(float value);
    static std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b);
    static std::int32_t SaturatingMultiply(std::int32_t a, std::int32_t b);

    /// The level (L) and mode the formulas read now.
    static std::int32_t CurrentLevel();
    static TheEnumManager::GAME_MODE CurrentMode();

private:
    /// The last roll of the thrower's hit test.
    static inline std::int32_t _randArcherShot = 0;
    /// Threshold of the thrower's hit test, in points of the 0..100 roll.
    static inline std::int32_t _configprobailityHitTargetOfArcher = 10;

    static std::int32_t UnlockLevel(std::int32_t index, float factor, float offset);
};
