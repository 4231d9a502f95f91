/*
 * Checks the conversion between enumeration members and their names, and the numbers behind the
 * members. ExpectNamesRoundTrip walks the member table of one enumeration and converts each entry
 * both ways, so a member added to a table is covered without a new test. The other tests pin
 * spellings, values and table sizes, and show that text must match a name exactly.
 */
#include <gtest/gtest.h>

#include "battle/flow/TheEnumManager.h"

using E = TheEnumManager;

namespace {

template <class Enum>
void ExpectNamesRoundTrip() {
    const auto& info = E::InfoOf<Enum>();
    // An empty table would let the loop below pass without checking anything. The assertion leaves
    // only this helper, so the calling test goes on to the next enumeration.
    ASSERT_FALSE(info.members.empty()) << info.typeName;
    for (const auto& member : info.members) {
        EXPECT_EQ(E::FromName<Enum>(member.name), member.value) << info.typeName << "." << member.name;
        // SCORE shares values, so a value reads back as the first member that has it.
        EXPECT_EQ(E::FromName<Enum>(E::ToName(member.value)), member.value) << info.typeName << "." << member.name;
    }
}

}  // namespace

TEST(TheEnumManager, EveryMemberOfAllFifteenEnumerationsConvertsBothWays) {
    ExpectNamesRoundTrip<E::GAME_MODE>();
    ExpectNamesRoundTrip<E::POOL>();
    ExpectNamesRoundTrip<E::KIND_OF_ITEM>();
    ExpectNamesRoundTrip<E::WEAPON>();
    ExpectNamesRoundTrip<E::SHIELD>();
    ExpectNamesRoundTrip<E::HAT>();
    ExpectNamesRoundTrip<E::ARMOR>();
    ExpectNamesRoundTrip<E::KIND_OF_ITEM_STRONG>();
    ExpectNamesRoundTrip<E::SUPPORT>();
    ExpectNamesRoundTrip<E::KIND_OF_CHARACTER>();
    ExpectNamesRoundTrip<E::IAP_PACKAGE>();
    ExpectNamesRoundTrip<E::KIND_OF_ARROW>();
    ExpectNamesRoundTrip<E::COLLIDER>();
    ExpectNamesRoundTrip<E::SCORE>();
    ExpectNamesRoundTrip<E::SPEED>();
}

TEST(TheEnumManager, SaveFileNamesKeepTheirSpelling) {
    EXPECT_EQ(E::ToName(E::WEAPON::weapon_defaul), "weapon_defaul");
    EXPECT_EQ(E::ToName(E::GAME_MODE::campain), "campain");
    EXPECT_EQ(E::ToName(E::SUPPORT::supper_arrow), "supper_arrow");
    EXPECT_EQ(E::InfoOf<E::WEAPON>().members.size(), 25u);
    EXPECT_EQ(E::InfoOf<E::POOL>().members.size(), 18u);
}

TEST(TheEnumManager, ValuesFollowTheNumberingOfTheirGroups) {
    // The numbers run on across the name groups: weapon_2 to weapon_14 are 1 to 13,
    // fireball_yellow is 14, soldier_weapon_1 to soldier_weapon_7 are 15 to 21, and fireball_boss
    // is 24.
    for (int n = 2; n <= 14; ++n) {
        EXPECT_EQ(int(*E::FromName<E::WEAPON>("weapon_" + std::to_string(n))), n - 1);
    }
    for (int n = 1; n <= 7; ++n) {
        EXPECT_EQ(int(*E::FromName<E::WEAPON>("soldier_weapon_" + std::to_string(n))), n + 14);
    }
    EXPECT_EQ(int(E::WEAPON::fireball_yellow), 14);
    EXPECT_EQ(int(E::WEAPON::fireball_boss), 24);
    EXPECT_EQ(int(E::HAT::hat_8), 8);
    EXPECT_EQ(int(E::ARMOR::armor_6), 6);
    EXPECT_EQ(int(E::POOL::effect_explosion_Boss), 17);
    // The score members carry their points.
    for (E::SCORE fifty : {E::SCORE::hit_weapon, E::SCORE::hit_fireball, E::SCORE::hit_hat, E::SCORE::hit_shield}) {
        EXPECT_EQ(int(fifty), 50);
    }
    EXPECT_EQ(int(E::SCORE::headshot), 1000);
    EXPECT_EQ(int(E::SCORE::kill_enemy), 300);
    EXPECT_EQ(int(E::SCORE::hit_body), 200);
}

TEST(TheEnumManager, TextThatNamesNoMemberIsRefused) {
    // Matching is exact: a different case, a space at either end, a number in place of a name, and
    // weapon_15, one past the numbered weapons, are all refused.
    for (const char* text : {"", "weapon_default", "Weapon_defaul", " campain", "campain ", "0", "weapon_15"}) {
        EXPECT_FALSE(E::FromName<E::WEAPON>(text).has_value()) << text;
        EXPECT_FALSE(E::FromName<E::GAME_MODE>(text).has_value()) << text;
    }
    // A number outside the enumeration gives an empty name instead of a failure.
    EXPECT_EQ(E::ToName(static_cast<E::WEAPON>(99)), "");
}
