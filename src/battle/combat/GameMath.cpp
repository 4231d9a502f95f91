/*
 * Computes the battle's balancing numbers from the player's level and mode, which are read afresh
 * on each call, so a result can change as soon as the record does. Level-banded rules test their
 * upper bounds in ascending order and the first match wins. Integer sums and products that could
 * overflow are worked out in 64 bits and clamped, and floats pass through Truncate. The only state
 * kept between calls is the archer's last roll and its threshold.
 */
#include "battle/combat/GameMath.h"

#include <cmath>
#include <limits>

#include "data/TheDataManager.h"
#include "engine/core/Random.h"

namespace {

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();

// The sum or product of two 32-bit values fits in 64 bits, so one clamp at the end is enough.
std::int32_t Clamp64(std::int64_t value) {
    if (value > kIntMax) return kIntMax;
    if (value < kIntMin) return kIntMin;
    return std::int32_t(value);
}

// The upper bound is exclusive: 101 values, 0 to 100.
std::int32_t Roll() { return engine::Random::Range(0, 101); }

}  // namespace

std::int32_t GameMath::Truncate(float value) {
    // Casting NaN or an out-of-range float to an integer is undefined in C++, so these cases
    // return before the cast.
    if (std::isnan(value)) return 0;
    // 2^31 is exactly representable; everything at or above it saturates.
    if (value >= 2147483648.0f) return kIntMax;
    if (value <= -2147483648.0f) return kIntMin;
    return std::int32_t(value);
}

std::int32_t GameMath::SaturatingAdd(std::int32_t a, std::int32_t b) { return Clamp64(std::int64_t(a) + b); }

std::int32_t GameMath::SaturatingMultiply(std::int32_t a, std::int32_t b) { return Clamp64(std::int64_t(a) * b); }

std::int32_t GameMath::CurrentLevel() { return TheDataManager::PlayerRecord().CURRENT_LEVEL(); }

TheEnumManager::GAME_MODE GameMath::CurrentMode() { return TheDataManager::PlayerRecord().eGAME_MODE; }

std::int32_t GameMath::GetNumberEnemyEachLevel() {
    struct Band {
        std::int32_t highestLevel;
        std::int32_t enemies;
    };
    // Rows must stay in ascending order of level: level 8 passes 2 and 7, stops at 9 and gives 5
    // enemies. Levels of 0 or below fall into the first row.
    static constexpr Band kBands[] = {{2, 2},   {7, 3},   {9, 5},   {14, 10}, {24, 15}, {29, 20}, {39, 25},
                                      {44, 30}, {49, 35}, {59, 40}, {69, 45}, {79, 50}, {99, 60}};
    const std::int32_t level = CurrentLevel();
    for (const Band& band : kBands) {
        if (level <= band.highestLevel) return band.enemies;
    }
    return engine::Random::Range(60, 80);
}

bool GameMath::IsBossLevel() {
    const std::int32_t level = CurrentLevel();
    // The lower bound matters because 0 and negative multiples of 5 also leave no remainder.
    return level >= 1 && level % 5 == 0;
}

std::int32_t GameMath::GetNumberShotOfMagic(bool isBoss) {
    if (isBoss) return 3;
    const std::int32_t roll = Roll();
    const std::int32_t level = CurrentLevel();
    if (level < 10) return 1;
    // Rolls below two give one shot, those from there to below three give two, the rest three. A
    // roll of 75 gives two shots at levels 20 and 40 but three at level 60.
    std::int32_t two = 51;
    std::int32_t three = 70;
    if (level <= 30) {
        two = 71;
        three = 90;
    } else if (level <= 50) {
        three = 80;
    }
    if (roll < two) return 1;
    return roll < three ? 2 : 3;
}

bool GameMath::ConfigHitCharacterOfArcherShot() {
    _randArcherShot = Roll();
    switch (CurrentMode()) {
        // The comparison includes the threshold, so 10 lets 11 of the 101 rolls hit; in nightmare
        // 15 lets 16.
        case TheEnumManager::GAME_MODE::campain: return _randArcherShot <= _configprobailityHitTargetOfArcher;
        case TheEnumManager::GAME_MODE::nightmare:
            return _randArcherShot <= Truncate(float(_configprobailityHitTargetOfArcher) * 1.5f);
    }
    return false;
}

float GameMath::GetSpeed(TheEnumManager::SPEED speed) {
    switch (speed) {
        case TheEnumManager::SPEED::slow: return 0.8f;
        case TheEnumManager::SPEED::medium: return 2.0f;
        case TheEnumManager::SPEED::fast: return 3.5f;
    }
    return 1.0f;
}

std::int32_t GameMath::CalcGiftcoin(std::int32_t _score) {
    const std::int32_t level = CurrentLevel();
    std::int32_t divisor = 190;
    if (level <= 10) {
        divisor = 140;
    } else if (level <= 20) {
        divisor = 150;
    } else if (level <= 50) {
        divisor = 160;
    }
    // Integer division drops the remainder: a score of 3000 pays 20 coins at level 15 and 15 at
    // level 60.
    const std::int32_t coins = _score / divisor;
    return coins <= 10 ? 10 : coins;
}

std::int32_t GameMath::CalEnemyHp(std::int32_t _iBaseHp, bool isBoss) {
    std::int32_t hp = SaturatingAdd(_iBaseHp, SaturatingMultiply(2, CurrentLevel()));
    // The cap comes before the multipliers, so they can exceed it: base 450 at level 40 makes 530,
    // capped to 500, then 1000 in nightmare and 30000 for a boss.
    if (hp > 500) hp = 500;
    if (CurrentMode() == TheEnumManager::GAME_MODE::nightmare) hp = SaturatingMultiply(hp, 2);
    if (isBoss) hp = SaturatingMultiply(hp, 30);
    return hp;
}

std::int32_t GameMath::UnlockLevel(std::int32_t index, float factor, float offset) {
    // The square is an integer product, as the designers' table was made; it then goes to float.
    const float square = float(std::int64_t(index) * index);
    return Truncate(square * factor + offset);
}

// Index 0 is available from level 0, where the formula would give 5. Index 3 gives 9 x 0.8 + 5 =
// 12.2, so level 12.
std::int32_t GameMath::GetLevelToUnlockWeapon(std::int32_t _index) { return _index == 0 ? 0 : UnlockLevel(_index, 0.8f, 5.0f); }

std::int32_t GameMath::GetLevelToUnlockHat(std::int32_t _index) { return UnlockLevel(_index, 1.8f, 8.0f); }

std::int32_t GameMath::GetLevelToUnlockArmor(std::int32_t _index) { return UnlockLevel(_index, 4.0f, 8.0f); }

std::int32_t GameMath::GetLevelToUnlockShield(std::int32_t _index) { return UnlockLevel(_index, 2.0f, 8.0f); }
