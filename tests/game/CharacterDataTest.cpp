/*
 * Checks how a character's hit points, attack interval, template and equipment follow from its
 * kind, the current level and mode, and random rolls. The fixture fills a catalog with weak,
 * medium and strong items. A table test sets the level with At, fixes the next draw with
 * NextRollWillBe where chance matters, then calls a getter on a CharacterData from Enemy. The
 * player record and the random generator are shared with the code under test, so both must be set
 * first, with no other draw between seeding and the call.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <set>

#include "GameTestSupport.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"

using E = TheEnumManager;
using Strength = E::KIND_OF_ITEM_STRONG;
using nlohmann::json;

namespace {

class CharacterDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.CreateDataRoot();
        // One item of each strength class in every list.
        game.CreateCatalog(ItemsFrom(json::array({Weapon({{"eWeapon", "weapon_2"}, {"eStrong", "weak"}}),
                                                  Weapon({{"eWeapon", "weapon_3"}, {"eStrong", "medium"}}),
                                                  Weapon({{"eWeapon", "weapon_4"}, {"eStrong", "strong"}})}),
                                     json::array({Hat({{"eHat", "hat_1"}, {"eStrong", "weak"}}),
                                                  Hat({{"eHat", "hat_2"}, {"eStrong", "medium"}}),
                                                  Hat({{"eHat", "hat_3"}, {"eStrong", "strong"}})}),
                                     json::array({Shield({{"eShield", "shield_1"}, {"eStrong", "weak"}}),
                                                  Shield({{"eShield", "shield_2"}, {"eStrong", "medium"}}),
                                                  Shield({{"eShield", "shield_3"}, {"eStrong", "strong"}})}),
                                     json::array({Armor({{"eArmor", "armor_1"}})})));
    }

    // Writes the level into the counter that belongs to the mode and leaves the other mode's
    // counter as it was.
    static void At(std::int32_t level, E::GAME_MODE mode = E::GAME_MODE::campain) {
        ThePlayerData& player = GameHost::Player();
        player.eGAME_MODE = mode;
        (mode == E::GAME_MODE::nightmare ? player.iNightmare_CurrentLevel : player.iCampaint_CurrentLevel) = level;
    }

    // Tries seeds from 1 up until one gives the wanted value as its first draw from 0 to 100. It
    // fixes only that first draw: the code under test must make its strength roll before anything
    // else, and whatever it draws later depends on the seed found.
    static void NextRollWillBe(int roll) {
        for (std::uint64_t seed = 1; seed < 100000; ++seed) {
            engine::Random::Seed(seed);
            if (engine::Random::Range(0, 101) == roll) {
                // The trial draw has used up the roll, so the same seed is set again to make it
                // come next.
                engine::Random::Seed(seed);
                return;
            }
        }
        FAIL() << "no seed gives the roll " << roll;
    }

    static CharacterData Enemy(E::KIND_OF_CHARACTER kind = E::KIND_OF_CHARACTER::enemy_soldier) {
        CharacterData c;
        c.eKindOfCharacter = kind;
        c.iBaseHp = 60;
        c._LIST_CONFIG_WEAPON = {E::WEAPON::weapon_2, E::WEAPON::weapon_3, E::WEAPON::weapon_4};
        c.LIST_CONFIG_HAT = {E::HAT::hat_1, E::HAT::hat_2, E::HAT::hat_3};
        c.LIST_CONFIG_SHIELD = {E::SHIELD::shield_1, E::SHIELD::shield_2, E::SHIELD::shield_3};
        // Long enough a search that it never misses an item that is in the list.
        c.MAX_FIND = 1000;
        return c;
    }

    // Turns a missing record into nullopt, so that a table can expect "no item" just like a
    // strength.
    template <class Record>
    static std::optional<Strength> StrengthOf(const Record* record) {
        return record ? std::optional<Strength>(record->eStrong) : std::nullopt;
    }

    GameHost game;
};

}  // namespace

// The uncapped campaign rows fit 60 + 2.3 x level with the fraction dropped: level 21 gives 108.3,
// so 108. The cap is 200, or 400 in nightmare. A boss has a multiple of that: 10 up to level 20,
// 15 from 21, 20 from 51 and 30 from 81, so level 21 gives 108 x 15 = 1620. The INT_MAX and
// INT_MIN rows require results held at the limits instead of wrapping round.
TEST_F(CharacterDataTest, HitPointsFollowLevelModeAndTheLimits) {
    CharacterData enemy = Enemy();
    struct Case {
        int level;
        E::GAME_MODE mode;
        int hp;
        int boss;
    };
    const Case cases[] = {{1, E::GAME_MODE::campain, 62, 620},        {10, E::GAME_MODE::campain, 83, 830},
                          {20, E::GAME_MODE::campain, 106, 1060},     {21, E::GAME_MODE::campain, 108, 1620},
                          {30, E::GAME_MODE::campain, 129, 15 * 129}, {50, E::GAME_MODE::campain, 175, 2625},
                          {51, E::GAME_MODE::campain, 177, 3540},     {80, E::GAME_MODE::campain, 200, 4000},
                          {81, E::GAME_MODE::campain, 200, 6000},     {80, E::GAME_MODE::nightmare, 400, 8000},
                          {0, E::GAME_MODE::campain, 60, 600},        {-10, E::GAME_MODE::campain, 37, 370},
                          {INT_MAX, E::GAME_MODE::nightmare, 400, 12000}, {INT_MIN, E::GAME_MODE::campain, INT_MIN + 60, INT_MIN}};
    for (const Case& c : cases) {
        At(c.level, c.mode);
        EXPECT_EQ(enemy.BASE_HP(), c.hp) << "level " << c.level;
        EXPECT_EQ(enemy.BASE_HP_BOSS(), c.boss) << "level " << c.level;
    }
    // The same level and mode that take an enemy to 400 leave the player's own base value
    // untouched.
    CharacterData player = Enemy(E::KIND_OF_CHARACTER::character);
    player.iBaseHp = 100;
    At(80, E::GAME_MODE::nightmare);
    EXPECT_EQ(player.BASE_HP(), 100);
}

// The levels sit on both sides of each step: 4 still waits 7 seconds and 5 waits 6, 9 and 10 part
// 6 from 5, and 29 and 30 part 5 from 4.
TEST_F(CharacterDataTest, AttackIntervalByLevel) {
    const CharacterData enemy = Enemy();
    const std::pair<int, float> cases[] = {{-1, 7.0f},  {4, 7.0f},  {5, 6.0f},  {9, 6.0f},
                                           {10, 5.0f}, {29, 5.0f}, {30, 4.0f}, {INT_MAX, 4.0f}};
    for (const auto& [level, seconds] : cases) {
        At(level);
        EXPECT_FLOAT_EQ(enemy.GetAttackSpeed(), seconds) << level;
    }
}

TEST_F(CharacterDataTest, TemplateChoice) {
    engine::Resources::Register("Test/One", [](engine::Scene& s) -> engine::GameObject& { return s.CreateObject("one"); });
    engine::Resources::Register("Test/Two", [](engine::Scene& s) -> engine::GameObject& { return s.CreateObject("two"); });
    engine::Resources::Register("Test/Three", [](engine::Scene& s) -> engine::GameObject& { return s.CreateObject("three"); });

    CharacterData soldier = Enemy();
    soldier.LIST_PREFAB = {"Test/One"};
    EXPECT_EQ(soldier.GetPrefab(), engine::Resources::Load("Test/One"));
    soldier.LIST_PREFAB = {"Test/One", "Test/Two"};
    EXPECT_EQ(soldier.GetPrefab(), nullptr) << "only throwers choose among several";
    soldier.LIST_PREFAB.clear();
    EXPECT_EQ(soldier.GetPrefab(), nullptr);

    CharacterData thrower = Enemy(E::KIND_OF_CHARACTER::enemy_archer);
    thrower.LIST_PREFAB = {"Test/One", "Test/Two", "Test/Three"};
    std::set<const engine::Template*> seen;
    // With three equally likely templates, 200 picks leave one out with a chance of about 3 x
    // (2/3)^200, which is practically zero.
    for (int i = 0; i < 200; ++i) seen.insert(thrower.GetPrefab());
    EXPECT_EQ(seen.size(), 3u);
    // A null pick would also count as an entry of the set, so the size alone does not prove that
    // three templates were seen.
    EXPECT_FALSE(seen.count(nullptr));
    thrower.LIST_PREFAB.clear();
    EXPECT_EQ(thrower.GetPrefab(), nullptr);

    // The paths were registered through static calls and not on the fixture, so the test takes
    // them back itself.
    for (const char* path : {"Test/One", "Test/Two", "Test/Three"}) engine::Resources::Unregister(path);
}

TEST_F(CharacterDataTest, ThePlayersLoadoutIsWhatThePlayerRecordEquips) {
    // This character has the same configured lists as an enemy; the empty hat slot below shows
    // that they are not used for the player.
    CharacterData player = Enemy(E::KIND_OF_CHARACTER::character);
    ThePlayerData& record = GameHost::Player();
    record.WEAPON_IN_USE = E::WEAPON::weapon_3;
    record.SHIELD_IN_USE = E::SHIELD::shield_2;
    EXPECT_EQ(player.GetWeapon()->eWeapon, E::WEAPON::weapon_3);
    EXPECT_EQ(player.GetHat(), nullptr) << "an empty slot finds no record";
    EXPECT_EQ(player.GetShield()->eShield, E::SHIELD::shield_2);
    EXPECT_EQ(player.GetArrmor(), nullptr);
    // The slot changes after a first lookup has found nothing, so the getter has to read the
    // record on each call.
    record.CURRENT_ARMOR = E::ARMOR::armor_1;
    EXPECT_EQ(player.GetArrmor()->eArmor, E::ARMOR::armor_1);
    // armor_1 is still equipped in the player record here, so an enemy that looked there would get
    // it.
    EXPECT_EQ(Enemy().GetArrmor(), nullptr) << "enemies wear no armour";
}

// Rows come in pairs around a limit. At level 11 a roll of 80 is weak, 81 to 95 is medium and 96
// is strong, while at level 10 even 100 is only medium. Up to level 5 the highest roll still gives
// weak.
TEST_F(CharacterDataTest, EnemyWeaponStrengthByLevelAndRoll) {
    CharacterData enemy = Enemy();
    struct Case {
        int level;
        int roll;
        Strength strength;
    };
    const Case cases[] = {{-5, 100, Strength::weak},  {3, 100, Strength::weak},   {5, 100, Strength::weak},    {6, 90, Strength::weak},
                          {6, 91, Strength::medium},  {10, 100, Strength::medium}, {11, 80, Strength::weak},   {11, 81, Strength::medium},
                          {11, 95, Strength::medium}, {11, 96, Strength::strong}, {21, 70, Strength::weak},    {21, 71, Strength::medium},
                          {21, 90, Strength::medium}, {21, 91, Strength::strong}, {41, 40, Strength::weak},    {41, 41, Strength::medium},
                          {41, 71, Strength::strong}, {81, 30, Strength::weak},   {81, 31, Strength::medium},  {81, 81, Strength::strong},
                          {100, 80, Strength::medium}, {101, 20, Strength::weak}, {101, 21, Strength::medium}, {101, 51, Strength::strong},
                          {20, 96, Strength::strong}, {40, 71, Strength::medium}, {40, 91, Strength::strong},  {80, 41, Strength::medium},
                          {80, 71, Strength::strong}, {100, 81, Strength::strong}};
    for (const Case& c : cases) {
        At(c.level);
        NextRollWillBe(c.roll);
        EXPECT_EQ(StrengthOf(enemy.GetWeapon()), c.strength) << "level " << c.level << ", roll " << c.roll;
    }
}

// Unlike a weapon, a hat or shield can be missing: above the last limit the roll gives none. At
// level 11, 40 is weak, 41 to 50 medium, 51 to 55 strong and 56 nothing.
TEST_F(CharacterDataTest, EnemyHatAndShieldStrengthByLevelAndRoll) {
    CharacterData enemy = Enemy();
    struct Case {
        int level;
        int roll;
        std::optional<Strength> strength;
    };
    const Case cases[] = {{3, 10, Strength::weak},    {3, 11, std::nullopt},    {5, 0, Strength::weak},      {6, 10, Strength::weak},
                          {6, 11, Strength::medium},  {10, 20, Strength::medium}, {10, 21, std::nullopt},    {11, 40, Strength::weak},
                          {11, 41, Strength::medium}, {20, 50, Strength::medium}, {11, 51, Strength::strong}, {11, 55, Strength::strong},
                          {11, 56, std::nullopt},     {21, 50, Strength::weak},   {21, 60, Strength::medium}, {40, 65, Strength::strong},
                          {21, 66, std::nullopt},     {41, 60, Strength::weak},   {41, 70, Strength::medium}, {80, 75, Strength::strong},
                          {41, 76, std::nullopt},     {81, 60, Strength::weak},   {81, 75, Strength::medium}, {100, 80, Strength::strong},
                          {81, 81, std::nullopt},     {101, 50, Strength::weak},  {101, 70, Strength::medium}, {101, 80, Strength::strong},
                          {101, 81, std::nullopt}};
    for (const Case& c : cases) {
        At(c.level);
        NextRollWillBe(c.roll);
        EXPECT_EQ(StrengthOf(enemy.GetHat()), c.strength) << "hat, level " << c.level << ", roll " << c.roll;
        // GetHat has used the roll, so the generator is seeded again before the shield.
        NextRollWillBe(c.roll);
        EXPECT_EQ(StrengthOf(enemy.GetShield()), c.strength) << "shield, level " << c.level << ", roll " << c.roll;
    }
}

TEST_F(CharacterDataTest, AFailedWeaponSearchTakesTheFirstConfiguredWeaponAfterElevenCandidates) {
    CharacterData enemy = Enemy();
    enemy.MAX_FIND = 10;
    enemy._LIST_CONFIG_WEAPON = {E::WEAPON::weapon_3, E::WEAPON::weapon_4};  // medium and strong only
    At(3);  // always asks for a weak weapon
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        engine::Random::Seed(seed);
        // Plays the expected draws by hand, so that the next value marks the place in the random
        // sequence where the search must stop; one draw more or less would shift it. The count
        // goes with MAX_FIND = 10 and the range with the two listed weapons, so change them
        // together.
        for (int i = 0; i < 12; ++i) engine::Random::Range(0, 2);  // the first draw and 11 redraws
        const int after = engine::Random::Range(0, 101);
        engine::Random::Seed(seed);
        // weapon_3 is medium although weak was asked for: a failed weapon search falls back to the
        // first list entry.
        EXPECT_EQ(enemy.FindWeapon(Strength::weak), E::WEAPON::weapon_3);
        EXPECT_EQ(engine::Random::Range(0, 101), after) << "the search draws exactly 12 indexes";
    }
    enemy.MAX_FIND = 1000;
    EXPECT_EQ(enemy.FindHat(Strength::strong), E::HAT::hat_3);
    // Only a weak hat is left, and a failed hat search gives none instead of falling back to it.
    enemy.LIST_CONFIG_HAT = {E::HAT::hat_1};
    enemy.MAX_FIND = 10;
    EXPECT_EQ(enemy.FindHat(Strength::strong), E::HAT::none);
}

TEST_F(CharacterDataTest, EmptyListsAndItemsWithoutRecordsGiveNothing) {
    CharacterData enemy = Enemy();
    enemy._LIST_CONFIG_WEAPON.clear();
    enemy.LIST_CONFIG_HAT.clear();
    enemy.LIST_CONFIG_SHIELD.clear();
    At(50);
    // The roll is fixed for GetWeapon alone, where 0, 50 and 100 ask for weak, medium and strong;
    // the hat and shield take whatever draws follow, since an empty list must give null for any of
    // them.
    for (int roll : {0, 50, 100}) {
        NextRollWillBe(roll);
        EXPECT_EQ(enemy.GetWeapon(), nullptr);
        EXPECT_EQ(enemy.GetHat(), nullptr);
        EXPECT_EQ(enemy.GetShield(), nullptr);
    }
    // With no first weapon to fall back on, the search returns nullopt.
    EXPECT_EQ(enemy.FindWeapon(Strength::weak), std::nullopt);

    // hat_7 and shield_8 are configured but have no catalog record: they never match.
    enemy.LIST_CONFIG_HAT = {E::HAT::hat_7, E::HAT::hat_1};
    enemy.LIST_CONFIG_SHIELD = {E::SHIELD::shield_8};
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(enemy.FindHat(Strength::weak), E::HAT::hat_1);
        EXPECT_EQ(enemy.FindShield(Strength::weak), E::SHIELD::none);
    }
    // Half of the draws land on hat_7, so 50 searches meet it many times, yet its missing record
    // may be logged only once.
    EXPECT_EQ(game.host.LogCount("HAT:hat_7"), 1);
}
