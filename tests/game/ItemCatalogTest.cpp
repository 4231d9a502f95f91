/*
 * Tests the item catalog together with the player record. Catalog records answer whether an item
 * is owned, equipped or unlocked, but that state lives in the player record, and changing it
 * through the catalog writes a save. Tests that check arithmetic build small catalogs with
 * ItemsFrom, while the others use the shipped items. The data root is created before the catalog,
 * and the catalog's start-up pass runs only with the first frame, so tests that depend on it must
 * run one.
 */
#include <gtest/gtest.h>

#include <climits>

#include "GameTestSupport.h"
#include "engine/platform/Files.h"

using E = TheEnumManager;
using nlohmann::json;

namespace {

class ItemCatalogTest : public ::testing::Test {
protected:
    GameHost game;
    // Counts saves by their log line, so the text has to match the game's message letter for
    // letter. The count covers the whole life of the host, which is why tests compare it with an
    // earlier value.
    int Saves() const { return game.host.LogCount("SERIALZER: SAVE DONE!!!!"); }
};

}  // namespace

TEST_F(ItemCatalogTest, AFreshPlayerOwnsTheStartingWeaponAndNothingElse) {
    game.StartGame();
    TheWeaponManager& catalog = *TheWeaponManager::Instance;
    // Comparing the two conditions checks both ways: the starting weapon must be owned and no
    // other weapon may be.
    for (WeaponData& w : catalog.LIST_WEAPON) EXPECT_EQ(w.ACTIVED(), w.eWeapon == E::WEAPON::weapon_defaul) << w.strName;
    for (HatData& h : catalog.LIST_HAT) EXPECT_FALSE(h.ACTIVED()) << h.strName;
    for (ShieldData& s : catalog.LIST_SHIELD) EXPECT_FALSE(s.ACTIVED()) << s.strName;
    for (ArmorData& a : catalog.LIST_ARRMO) EXPECT_FALSE(a.ACTIVED()) << a.strName;
    EXPECT_FALSE(GameHost::Player().LIST_WEAPON_ACTIVED.has_value()) << "the starting weapon needs no entry";
    EXPECT_TRUE(catalog.GetWeapon(E::WEAPON::weapon_defaul)->IS_CURRENT());
}

TEST_F(ItemCatalogTest, OwningAndEquippingWriteThePlayerRecordAndSave) {
    game.StartGame();
    TheWeaponManager& catalog = *TheWeaponManager::Instance;
    HatData& hat = *catalog.GetHat(E::HAT::hat_2);
    WeaponData& axe = *catalog.GetWeapon(E::WEAPON::weapon_4);

    int saves = Saves();
    hat.SetACTIVED(true);
    EXPECT_TRUE(hat.ACTIVED());
    // The count must rise by exactly one, so a setter that saves twice fails as well as one that
    // does not save.
    EXPECT_EQ(Saves(), ++saves);
    hat.SetIS_CURRENT(true);
    EXPECT_EQ(GameHost::Player().HAT_N_USE, E::HAT::hat_2);
    EXPECT_EQ(Saves(), ++saves);
    hat.SetIS_CURRENT(false);
    EXPECT_EQ(GameHost::Player().HAT_N_USE, E::HAT::none);
    EXPECT_EQ(Saves(), ++saves);

    axe.SetIS_CURRENT(true);
    EXPECT_TRUE(axe.IS_CURRENT());
    EXPECT_EQ(Saves(), ++saves);
    axe.SetIS_CURRENT(false);  // a weapon is only replaced, never taken off
    EXPECT_TRUE(axe.IS_CURRENT());
    EXPECT_EQ(Saves(), saves);

    ShieldData& shield = *catalog.GetShield(E::SHIELD::shield_1);
    ArmorData& armour = *catalog.GetArmor(E::ARMOR::armor_1);
    shield.SetIS_CURRENT(true);
    armour.SetIS_CURRENT(true);
    EXPECT_TRUE(shield.IS_CURRENT() && armour.IS_CURRENT());
    // Taking the armour off empties its own slot and leaves the shield in place.
    armour.SetIS_CURRENT(false);
    EXPECT_EQ(GameHost::Player().CURRENT_ARMOR, E::ARMOR::none);
    EXPECT_EQ(GameHost::Player().SHIELD_IN_USE, E::SHIELD::shield_1);
}

TEST_F(ItemCatalogTest, UnlockLevelsFallWithProficiency) {
    game.CreateDataRoot();
    auto def = ItemsFrom(json::array({Weapon({{"eWeapon", "weapon_2"}, {"unlockLevel", 20}}),
                                      Weapon({{"eWeapon", "weapon_3"}, {"unlockLevel", 14}}),
                                      Weapon({{"eWeapon", "weapon_4"}, {"unlockLevel", 0}})}),
                         json::array({Hat({{"unlockLevel", 20}})}));
    TheWeaponManager& catalog = game.CreateCatalog(std::move(def));
    WeaponData& twenty = *catalog.GetWeapon(E::WEAPON::weapon_2);
    HatData& hat = *catalog.GetHat(E::HAT::hat_1);
    // Each step of proficiency takes 7 off an unlock level of 20, giving 13 and then 6; the third
    // step would pass zero and is held at 0. A negative proficiency counts as none.
    const std::pair<int, int> cases[] = {{-1, 20}, {0, 20}, {1, 13}, {2, 6}, {3, 0}, {50, 0}};
    for (const auto& [proficiency, level] : cases) {
        twenty.proficiencyLevel = proficiency;
        hat.proficiencyLevel = proficiency;
        EXPECT_EQ(twenty.LEVEL_UNLOCK(), level) << proficiency;
        EXPECT_EQ(hat.LEVEL_UNLOCK(), level) << proficiency;
    }

    // Reached level 14 (nightmare) completes 13: an unlock level of 13 is met, 14 is not.
    GameHost::Player().iCampaint_CurrentLevel = 7;
    // The further of the two modes decides. Campaign level 7 alone would complete only 6 and leave
    // both items locked.
    GameHost::Player().iNightmare_CurrentLevel = 14;
    twenty.proficiencyLevel = 1;
    hat.proficiencyLevel = 1;
    EXPECT_TRUE(twenty.UNLOCK());
    EXPECT_TRUE(hat.UNLOCK());
    EXPECT_FALSE(catalog.GetWeapon(E::WEAPON::weapon_3)->UNLOCK());

    GameHost::Player().iNightmare_CurrentLevel = 1;
    GameHost::Player().iCampaint_CurrentLevel = 1;
    EXPECT_TRUE(catalog.GetWeapon(E::WEAPON::weapon_4)->UNLOCK()) << "unlock level 0 is open from the start";
    // Completed levels are one less than the level reached, and INT_MIN - 1 must not wrap round to
    // a huge positive number, which would unlock everything.
    GameHost::Player().iCampaint_CurrentLevel = INT_MIN;
    GameHost::Player().iNightmare_CurrentLevel = INT_MIN;
    EXPECT_FALSE(catalog.GetWeapon(E::WEAPON::weapon_4)->UNLOCK());
}

TEST_F(ItemCatalogTest, PricesDamageAndThrowSpeed) {
    game.CreateDataRoot();
    TheWeaponManager& catalog = game.CreateCatalog(ItemsFrom(
        json::array({Weapon({{"eWeapon", "weapon_2"}, {"iBaseDamage", 10}}),
                     Weapon({{"eWeapon", "fireball_blue"}, {"eKindOfArrow", "fireball"}, {"iBaseDamage", 10}})}),
        json::array({Hat({{"iConfig_Headshot", 2}})}), json::array({Shield({{"iConfig_BaseDefense", 3}})}),
        json::array({Armor({{"iConfig_HP", 40}})})));
    WeaponData& weapon = *catalog.GetWeapon(E::WEAPON::weapon_2);
    WeaponData& fireball = *catalog.GetWeapon(E::WEAPON::fireball_blue);
    EXPECT_EQ(weapon.PRICE(), 120);
    EXPECT_EQ(catalog.GetHat(E::HAT::hat_1)->PRICE(), 260);
    EXPECT_EQ(catalog.GetShield(E::SHIELD::shield_1)->PRICE(), 450);
    EXPECT_EQ(catalog.GetArmor(E::ARMOR::armor_1)->PRICE(), 120);

    struct Case {
        int level;
        E::GAME_MODE mode;
        int enemy;
    };
    // The bonus on a base of 10 is 1, 3, 5 and 12 at levels 1, 2, 3 and 7, and nightmare doubles
    // the total, 22 to 44. Level -1 takes 1 off, and the largest level stops at INT_MAX.
    const Case cases[] = {{1, E::GAME_MODE::campain, 11},   {2, E::GAME_MODE::campain, 13},         {3, E::GAME_MODE::campain, 15},
                          {7, E::GAME_MODE::campain, 22},   {7, E::GAME_MODE::nightmare, 44},       {0, E::GAME_MODE::campain, 10},
                          {-1, E::GAME_MODE::campain, 9},   {INT_MAX, E::GAME_MODE::nightmare, INT_MAX}};
    for (const Case& c : cases) {
        ThePlayerData& player = GameHost::Player();
        player.eGAME_MODE = c.mode;
        (c.mode == E::GAME_MODE::campain ? player.iCampaint_CurrentLevel : player.iNightmare_CurrentLevel) = c.level;
        // Damage to the player's character stays at the base value whatever the level and mode.
        EXPECT_EQ(weapon.DAMAGE_FOR_CHARACTER(), 10);
        EXPECT_EQ(weapon.DAMAGE_FOR_ENEMY(), c.enemy) << "level " << c.level;
        // The boss takes three times the enemy damage. The limit is handled apart because 3 *
        // INT_MAX would overflow in the test's own arithmetic.
        EXPECT_EQ(weapon.DAMAGE_FOR_BOSS(), c.enemy == INT_MAX ? INT_MAX : 3 * c.enemy) << "level " << c.level;
    }

    // Speed is 9 divided by the distance, held between 0.4 and 1: distance 18 gives 0.5, and 30
    // would give 0.3 and is raised to 0.4. Distance 0 gives 1 and a negative one gives 0.4. A
    // fireball has a fifth of the arrow's speed.
    const std::tuple<float, float, float> speeds[] = {{4.5f, 1.0f, 0.2f}, {9.0f, 1.0f, 0.2f}, {18.0f, 0.5f, 0.1f},
                                                      {30.0f, 0.4f, 0.08f}, {0.0f, 1.0f, 0.2f}, {-3.0f, 0.4f, 0.08f}};
    for (const auto& [distance, arrow, ball] : speeds) {
        EXPECT_FLOAT_EQ(weapon.GetSpeed(distance), arrow) << distance;
        EXPECT_FLOAT_EQ(fireball.GetSpeed(distance), ball) << distance;
    }
}

TEST_F(ItemCatalogTest, TheStartUpPassGivesEachMissingSupportItsDefaultStock) {
    game.CreateDataRoot();
    // Set before the catalog exists, so the start-up pass finds this stock and must leave it
    // alone.
    GameHost::Player().SetSupport(E::SUPPORT::freeze, 9);
    TheWeaponManager& catalog = game.CreateCatalog();
    EXPECT_FALSE(catalog.IsLoadDone);
    // Taken after the catalog is created, so only the start-up pass counts: four supports less the
    // one already stocked makes three saves.
    const int saves = Saves();
    game.host.Frames(1);
    EXPECT_TRUE(catalog.IsLoadDone);
    EXPECT_EQ(Saves(), saves + 3) << "one save per support given its default";
    for (const TheWeaponManager::Support& support : catalog.LIST_SUPPORT) {
        const int expected = support._supportData.eSupport == E::SUPPORT::freeze ? 9 : support._supportData.iDefaultValue;
        EXPECT_EQ(support._supportData.GetCurrentValue(), expected);
    }
    catalog.GetSupport(E::SUPPORT::shield)->_supportData.SetValue(0);
    // A stock of zero is kept as an entry of its own, which is different from having none: the
    // start-up pass fills in only what is missing.
    EXPECT_EQ(GameHost::Player().GetSupport(E::SUPPORT::shield)->iValue, 0);
    EXPECT_EQ(Saves(), saves + 4);
}

TEST_F(ItemCatalogTest, MissingRecordsAreNoneAndReportedOncePerName) {
    game.CreateDataRoot();
    // An empty set of overrides leaves the defaults, so the catalog holds weapon_2 and nothing
    // else.
    TheWeaponManager& catalog = game.CreateCatalog(ItemsFrom(json::array({Weapon(json::object())})));
    // Asking three times while expecting one log line shows that a report is not repeated, which
    // keeps a lookup made in every frame from flooding the log.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(catalog.GetWeapon(E::WEAPON::weapon_9), nullptr);
        EXPECT_EQ(catalog.GetHat(E::HAT::hat_4), nullptr);
        EXPECT_EQ(catalog.GetHat(E::HAT::none), nullptr);
        EXPECT_EQ(catalog.GetSupport(E::SUPPORT::freeze), nullptr);
        EXPECT_EQ(catalog.GetCharacterData(E::KIND_OF_CHARACTER::enemy_magic), nullptr);
    }
    EXPECT_EQ(game.host.LogCount("WEAPON:weapon_9"), 1);
    EXPECT_EQ(game.host.LogCount("HAT:hat_4"), 1);
    EXPECT_EQ(game.host.LogCount("HAT:none"), 0) << "an empty slot is not missing";
    EXPECT_EQ(game.host.LogCount("SUPPORT:freeze"), 1);
    EXPECT_EQ(game.host.LogCount("KIND_OF_CHARACTER:enemy_magic"), 1);

    // A support record outside any catalog, for which the player has no stock. It reads as 0, and
    // two reads log one line.
    SupportData orphan;
    orphan.eSupport = E::SUPPORT::more_hp;
    EXPECT_EQ(orphan.GetCurrentValue(), 0);
    EXPECT_EQ(orphan.GetCurrentValue(), 0);
    EXPECT_EQ(game.host.LogCount("no stock of support more_hp"), 1);
}

TEST_F(ItemCatalogTest, TheShippedCatalogAnswersEveryKeyItHolds) {
    game.StartGame();
    TheWeaponManager& catalog = *TheWeaponManager::Instance;
    // Walks the enum's own member table, so a weapon added to the enum without a data record fails
    // here. Hats, shields and armour have a none member that holds no record, so those lists are
    // checked by size below.
    for (const auto& m : E::InfoOf<E::WEAPON>().members) EXPECT_NE(catalog.GetWeapon(m.value), nullptr) << m.name;
    for (const auto& m : E::InfoOf<E::SUPPORT>().members) EXPECT_NE(catalog.GetSupport(m.value), nullptr) << m.name;
    for (const auto& m : E::InfoOf<E::KIND_OF_CHARACTER>().members) {
        EXPECT_EQ(catalog.GetCharacterData(m.value)->eKindOfCharacter, m.value) << m.name;
    }
    EXPECT_EQ(catalog.LIST_HAT.size(), 8u);
    EXPECT_EQ(catalog.LIST_SHIELD.size(), 8u);
    EXPECT_EQ(catalog.LIST_ARRMO.size(), 6u);
}

TEST_F(ItemCatalogTest, ASecondCatalogDestroysItselfAndTheFirstKeepsAnswering) {
    game.StartGame();
    TheWeaponManager* first = TheWeaponManager::Instance;
    TheWeaponManager& second = game.CreateCatalog(ItemsFrom(json::array()));
    // The Ref turns false once the object is destroyed. The plain reference second must not be
    // used after the next frame.
    const engine::Ref<engine::GameObject> secondObject(second.gameObject());
    const int saves = Saves();
    game.host.Frames(1);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(TheWeaponManager::Instance, first);
    // The second catalog was built without weapons, so this answer can come only from the first.
    EXPECT_NE(TheWeaponManager::Instance->GetWeapon(E::WEAPON::weapon_7), nullptr);
    EXPECT_EQ(Saves(), saves) << "the duplicate ran no start-up pass";

    // Destroying the real catalog must also clear Instance, or later code would reach a dead
    // object through it.
    game.host.scene().Destroy(first->gameObject());
    game.host.Frames(1);
    EXPECT_EQ(TheWeaponManager::Instance, nullptr);
}
