/*
 * Pins the battle formulas to exact numbers, mostly at the two sides of each threshold. Many of
 * them take the level and mode from the live player record, so the fixture creates a data root and
 * the tests set the record through At before calling. Where a result depends on chance, the
 * engine's shared generator is seeded so that the next roll is known, or enough draws are made to
 * see the whole range. The saturation test at the end works on plain numbers and needs no data
 * root.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "GameTestSupport.h"
#include "battle/combat/GameMath.h"
#include "engine/core/Random.h"

using E = TheEnumManager;

namespace {

class GameMathTest : public ::testing::Test {
protected:
    // GameHost::Player goes through TheDataManager::Instance, so the data root has to exist before
    // At is called.
    void SetUp() override { game.CreateDataRoot(); }

    /// Puts the player at this level of this mode (the other mode's counter stays elsewhere).
    static void At(std::int32_t level, E::GAME_MODE mode = E::GAME_MODE::campain) {
        ThePlayerData& player = GameHost::Player();
        player.eGAME_MODE = mode;
        // The counter of the mode not in play gets 77, so a formula that reads the wrong one gives
        // itself away: level 0 must give 2 enemies, while 77 would give 50.
        player.iCampaint_CurrentLevel = mode == E::GAME_MODE::campain ? level : 77;
        player.iNightmare_CurrentLevel = mode == E::GAME_MODE::nightmare ? level : 77;
    }

    /// Seeds the engine generator so that its next roll from 0 to 100 is this one.
    static void NextRollWillBe(int roll) {
        // Tries seeds in turn until the first draw is the wanted one. The upper bound 101 is
        // exclusive, which gives rolls from 0 to 100.
        for (std::uint64_t seed = 1; seed < 100000; ++seed) {
            engine::Random::Seed(seed);
            if (engine::Random::Range(0, 101) == roll) {
                // The comparison used up the roll, so the same seed is set again to make it the
                // next one.
                engine::Random::Seed(seed);
                return;
            }
        }
        // FAIL returns from this helper only; the calling test is marked as failed but runs on.
        FAIL() << "no seed gives the roll " << roll;
    }

    GameHost game;
};

}  // namespace

TEST_F(GameMathTest, EnemiesPerLevelAtEveryThreshold) {
    // Pairs hold both ends of each band: 10 to 14 gives 10 enemies and 15 starts the next band.
    // Below level 3, negative levels included, the count is 2.
    const std::pair<int, int> cases[] = {{INT_MIN, 2}, {-5, 2}, {0, 2},   {2, 2},   {3, 3},   {7, 3},   {8, 5},   {9, 5},   {10, 10},
                                         {14, 10},     {15, 15}, {24, 15}, {25, 20}, {29, 20}, {30, 25}, {39, 25}, {40, 30}, {44, 30},
                                         {45, 35},     {49, 35}, {50, 40}, {59, 40}, {60, 45}, {69, 45}, {70, 50}, {79, 50}, {80, 60},
                                         {99, 60}};
    for (const auto& [level, enemies] : cases) {
        At(level);
        EXPECT_EQ(GameMath::GetNumberEnemyEachLevel(), enemies) << "level " << level;
    }
    // From level 100 on, the count is drawn from 60 to 79. With 20 equally likely values, the
    // chance that 2000 draws miss one end is (19/20)^2000, which is practically nil, so no seed is
    // needed.
    for (int level : {100, 1000, INT_MAX}) {
        At(level);
        int lowest = 1000;
        int highest = 0;
        for (int i = 0; i < 2000; ++i) {
            const int n = GameMath::GetNumberEnemyEachLevel();
            lowest = std::min(lowest, n);
            highest = std::max(highest, n);
        }
        EXPECT_EQ(lowest, 60) << "level " << level;
        EXPECT_EQ(highest, 79) << "level " << level;
    }
}

TEST_F(GameMathTest, BossLevelsAreThePositiveMultiplesOfFive) {
    // Zero and -5 also divide by five without remainder, so the remainder alone does not decide.
    const std::pair<int, bool> cases[] = {{INT_MIN, false}, {-5, false}, {0, false},  {1, false},  {4, false},
                                          {5, true},        {6, false},  {10, true},  {11, false}, {100, true}};
    for (const auto& [level, boss] : cases) {
        At(level);
        EXPECT_EQ(GameMath::IsBossLevel(), boss) << "level " << level;
    }
}

TEST_F(GameMathTest, CasterShotsByLevelAndRoll) {
    struct Case {
        int level;
        int roll;
        int shots;
    };
    // Up to level 9 a roll of 100 still gives one shot. At levels 10 to 30, two shots start at
    // roll 71 and three at 90; at 31 to 50 the limits are 51 and 80; from 51 they are 51 and 70.
    const Case cases[] = {{-3, 100, 1}, {0, 100, 1}, {9, 100, 1},  {10, 70, 1}, {10, 71, 2}, {10, 89, 2}, {10, 90, 3},
                          {30, 71, 2},  {30, 90, 3}, {31, 50, 1},  {31, 51, 2}, {31, 79, 2}, {31, 80, 3}, {50, 80, 3},
                          {51, 50, 1},  {51, 51, 2}, {51, 69, 2},  {51, 70, 3}, {1000, 0, 1}};
    for (const Case& c : cases) {
        At(c.level);
        NextRollWillBe(c.roll);
        EXPECT_EQ(GameMath::GetNumberShotOfMagic(), c.shots) << "level " << c.level << ", roll " << c.roll;
    }

    // A low level still uses up a roll; a boss uses none.
    for (int level : {3, 40}) {
        At(level);
        engine::Random::Seed(7);
        // Records the first two rolls of seed 7. After a call on the same seed, the next roll
        // tells how many the call drew: the first means none, the second means one. This matters
        // because an extra draw would shift the later results of the shared generator.
        const int firstRoll = engine::Random::Range(0, 101);
        const int secondRoll = engine::Random::Range(0, 101);
        engine::Random::Seed(7);
        EXPECT_EQ(GameMath::GetNumberShotOfMagic(true), 3);
        EXPECT_EQ(engine::Random::Range(0, 101), firstRoll) << "a boss draws nothing";
        engine::Random::Seed(7);
        GameMath::GetNumberShotOfMagic();
        EXPECT_EQ(engine::Random::Range(0, 101), secondRoll) << "one roll drawn at level " << level;
    }
}

TEST_F(GameMathTest, ThrowerAimsAtThePlayerOnLowRolls) {
    struct Case {
        E::GAME_MODE mode;
        int roll;
        bool aims;
    };
    // The limit itself still aims: rolls 0 to 10 in campain, 11 of 101, and 0 to 15 in nightmare.
    // A mode value outside the enum does not aim, even on roll 0.
    const Case cases[] = {{E::GAME_MODE::campain, 0, true},    {E::GAME_MODE::campain, 10, true},   {E::GAME_MODE::campain, 11, false},
                          {E::GAME_MODE::campain, 100, false}, {E::GAME_MODE::nightmare, 15, true}, {E::GAME_MODE::nightmare, 16, false},
                          {static_cast<E::GAME_MODE>(9), 0, false}};
    for (const Case& c : cases) {
        At(5, c.mode);
        NextRollWillBe(c.roll);
        EXPECT_EQ(GameMath::ConfigHitCharacterOfArcherShot(), c.aims) << "mode " << int(c.mode) << ", roll " << c.roll;
    }
}

TEST_F(GameMathTest, SpeedOfEachClass) {
    EXPECT_FLOAT_EQ(GameMath::GetSpeed(E::SPEED::slow), 0.8f);
    EXPECT_FLOAT_EQ(GameMath::GetSpeed(E::SPEED::medium), 2.0f);
    EXPECT_FLOAT_EQ(GameMath::GetSpeed(E::SPEED::fast), 3.5f);
    // A value outside the enum falls back to 1.0.
    EXPECT_FLOAT_EQ(GameMath::GetSpeed(static_cast<E::SPEED>(-1)), 1.0f);
}

TEST_F(GameMathTest, VictoryCoinsAtEveryDivisorThreshold) {
    struct Case {
        int level;
        int score;
        int coins;
    };
    // Coins are the score divided by 140 up to level 10, 150 up to 20, 160 up to 50 and 190 above,
    // cut to a whole number and never below 10. The scores tell neighbouring divisors apart: at
    // level 10, 1554 / 140 gives 11, where 150 would give 10.
    const Case cases[] = {{5, 1400, 10},  {5, 1540, 11},  {5, 0, 10},      {5, -5000, 10},   {0, 1540, 11},    {-4, 1540, 11},
                          {10, 1554, 11}, {11, 1649, 10}, {11, 1650, 11},  {20, 1650, 11},   {21, 1759, 10},   {21, 1760, 11},
                          {50, 1760, 11}, {51, 1900, 10}, {51, 2089, 10},  {51, 2090, 11},   {51, INT_MAX, INT_MAX / 190}};
    for (const Case& c : cases) {
        At(c.level);
        EXPECT_EQ(GameMath::CalcGiftcoin(c.score), c.coins) << "level " << c.level << ", score " << c.score;
    }
}

TEST_F(GameMathTest, EnemyHitPoints) {
    struct Case {
        int level;
        E::GAME_MODE mode;
        int base;
        bool boss;
        int hp;
    };
    // The numbers fit base plus twice the level, capped at 500, then doubled in nightmare and
    // multiplied by 30 for a boss: (60 + 2) * 30 = 1860, and 500 * 2 * 30 = 30000. For INT_MIN the
    // doubling must stop at the limit; wrapping round would give 0 and so 60 hit points.
    const Case cases[] = {
        {20, E::GAME_MODE::campain, 480, false, 500},    {20, E::GAME_MODE::nightmare, 480, false, 1000},
        {19, E::GAME_MODE::campain, 480, false, 500},    {1, E::GAME_MODE::campain, 60, false, 62},
        {1, E::GAME_MODE::campain, 60, true, 1860},      {0, E::GAME_MODE::campain, 60, false, 60},
        {-10, E::GAME_MODE::campain, 60, false, 40},     {INT_MAX, E::GAME_MODE::nightmare, 60, true, 30000},
        {INT_MIN, E::GAME_MODE::campain, 60, false, INT_MIN + 60},
    };
    for (const Case& c : cases) {
        At(c.level, c.mode);
        EXPECT_EQ(GameMath::CalEnemyHp(c.base, c.boss), c.hp) << "level " << c.level;
    }
}

TEST_F(GameMathTest, UnlockLevelFormulas) {
    struct Case {
        int index;
        int weapon;
        int hat;
        int armor;
        int shield;
    };
    // Index -3 gives the same levels as 3. Armor follows 8 + 4 * index * index, so index 5 gives
    // 108; at index 100000 that is about 4 * 10^10, which has to stop at INT_MAX. Weapon index 0
    // is open from level 0.
    const Case cases[] = {{0, 0, 8, 8, 8},        {1, 5, 9, 12, 10},      {2, 8, 15, 24, 16},     {3, 12, 24, 44, 26},
                          {4, 17, 36, 72, 40},    {5, 25, 53, 108, 58},   {10, 85, 188, 408, 208}, {-3, 12, 24, 44, 26},
                          {100000, INT_MAX, INT_MAX, INT_MAX, INT_MAX}};
    for (const Case& c : cases) {
        EXPECT_EQ(GameMath::GetLevelToUnlockWeapon(c.index), c.weapon) << c.index;
        EXPECT_EQ(GameMath::GetLevelToUnlockHat(c.index), c.hat) << c.index;
        EXPECT_EQ(GameMath::GetLevelToUnlockArmor(c.index), c.armor) << c.index;
        EXPECT_EQ(GameMath::GetLevelToUnlockShield(c.index), c.shield) << c.index;
    }
}

TEST(GameMathSaturation, ConversionsAndSumsStopAtThe32BitLimits) {
    EXPECT_EQ(GameMath::Truncate(2.9f), 2);
    EXPECT_EQ(GameMath::Truncate(-2.9f), -2);
    EXPECT_EQ(GameMath::Truncate(2147483520.0f), 2147483520);  // the largest float below 2^31
    // INT_MAX has no exact float, and 2^31 is already one too large. Converting such a value, an
    // infinity or NaN to int is undefined in C++, so the function must sort them out before it
    // casts.
    EXPECT_EQ(GameMath::Truncate(2147483648.0f), INT_MAX);
    EXPECT_EQ(GameMath::Truncate(-2147483648.0f), INT_MIN);
    EXPECT_EQ(GameMath::Truncate(-1e30f), INT_MIN);
    EXPECT_EQ(GameMath::Truncate(INFINITY), INT_MAX);
    EXPECT_EQ(GameMath::Truncate(NAN), 0);
    EXPECT_EQ(GameMath::SaturatingAdd(INT_MAX, 1), INT_MAX);
    EXPECT_EQ(GameMath::SaturatingAdd(INT_MIN, -1), INT_MIN);
    EXPECT_EQ(GameMath::SaturatingAdd(40, -2), 38);
    EXPECT_EQ(GameMath::SaturatingMultiply(INT_MAX, 2), INT_MAX);
    EXPECT_EQ(GameMath::SaturatingMultiply(INT_MIN, 3), INT_MIN);
    EXPECT_EQ(GameMath::SaturatingMultiply(-7, 3), -21);
}
