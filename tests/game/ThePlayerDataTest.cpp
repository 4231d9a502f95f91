/*
 * Checks the rules of the player record on plain objects, without loading or saving anything. The
 * record answers questions about owned items, support stock, levels, scores and the daily
 * check-in, and the tests also write its fields directly to set up states that an edited save file
 * could hold. The selected game mode decides which level and score fields the accessors use. A
 * better high score is announced through TheEventManager, where HighScoreCounter listens.
 */
#include <gtest/gtest.h>

#include <climits>

#include "battle/flow/TheEventManager.h"
#include "data/ThePlayerData.h"

using E = TheEnumManager;

namespace {

struct HighScoreCounter {
    int posts = 0;
    void OnHighScore() { ++posts; }
    // The counter registers its own address and takes it out again in the destructor, so it must
    // not be moved or copied in between, and a test that ends early leaves no subscription behind.
    HighScoreCounter() { TheEventManager::OnHighScore.Subscribe<&HighScoreCounter::OnHighScore>(this); }
    ~HighScoreCounter() { TheEventManager::OnHighScore.Unsubscribe<&HighScoreCounter::OnHighScore>(this); }
};

}  // namespace

TEST(ThePlayerData, AFreshRecordHoldsTheStartingValues) {
    const ThePlayerData r;
    EXPECT_EQ(r.eGAME_MODE, E::GAME_MODE::campain);
    EXPECT_EQ(r.iCampaint_CurrentLevel, 1);
    EXPECT_EQ(r.iNightmare_CurrentLevel, 1);
    EXPECT_EQ(r.iCoin, 200);
    EXPECT_EQ(r.WEAPON_IN_USE, E::WEAPON::weapon_defaul);
    EXPECT_EQ(r.HAT_N_USE, E::HAT::none);
    EXPECT_EQ(r.SHIELD_IN_USE, E::SHIELD::none);
    EXPECT_EQ(r.CURRENT_ARMOR, E::ARMOR::none);
    // The ownership lists are absent in a fresh record, not merely empty, while the support list
    // exists and has no entries.
    EXPECT_FALSE(r.LIST_WEAPON_ACTIVED || r.LIST_HAT_ACTIVED || r.LIST_SHIELD_ACTIVED || r.LIST_ARMOR_ACTIVED);
    EXPECT_TRUE(r.LIST_SUPPORT.empty());
    EXPECT_EQ(r.iCurrentDay, -1);
}

TEST(ThePlayerData, OwnershipEntriesOfEveryKind) {
    ThePlayerData r;
    EXPECT_FALSE(r.IsItemActived(E::HAT::hat_3));
    r.SetItemActive(E::HAT::hat_3, false);  // never listed: an entry is added, still not owned
    ASSERT_TRUE(r.LIST_HAT_ACTIVED);
    EXPECT_EQ(r.LIST_HAT_ACTIVED->size(), 1u);
    EXPECT_FALSE(r.IsItemActived(E::HAT::hat_3));
    r.SetItemActive(E::HAT::hat_3, true);
    EXPECT_EQ(r.LIST_HAT_ACTIVED->size(), 1u);
    EXPECT_TRUE(r.IsItemActived(E::HAT::hat_3));
    EXPECT_FALSE(r.IsItemActived(E::HAT::hat_4));

    // An edited file may list an item twice: a false entry is passed over, and writes change the first.
    r.LIST_WEAPON_ACTIVED = std::vector<ThePlayerData::WeaponActived>{{E::WEAPON::weapon_5, false}, {E::WEAPON::weapon_5, true}};
    EXPECT_TRUE(r.IsItemActived(E::WEAPON::weapon_5));
    // The entries start as false, true. Both writes go to the first one, which becomes true and
    // then false, so the second stays true and the item still counts as owned: one true entry is
    // enough.
    r.SetItemActive(E::WEAPON::weapon_5, true);
    r.SetItemActive(E::WEAPON::weapon_5, false);
    EXPECT_FALSE((*r.LIST_WEAPON_ACTIVED)[0].IsActived);
    EXPECT_TRUE(r.IsItemActived(E::WEAPON::weapon_5));

    r.SetItemActive(E::SHIELD::shield_2, true);
    r.SetItemActive(E::ARMOR::armor_6, true);
    EXPECT_TRUE(r.IsItemActived(E::SHIELD::shield_2));
    EXPECT_TRUE(r.IsItemActived(E::ARMOR::armor_6));
    EXPECT_FALSE(r.IsItemActived(E::ARMOR::armor_1));
}

TEST(ThePlayerData, SupportStock) {
    ThePlayerData r;
    EXPECT_EQ(r.GetSupport(E::SUPPORT::freeze), nullptr);
    r.SetSupport(E::SUPPORT::freeze, 2);
    r.SetSupport(E::SUPPORT::shield, 5);
    r.SetSupport(E::SUPPORT::freeze, 7);
    // Three writes give two entries, because the second write for freeze replaces its 2 with 7.
    ASSERT_EQ(r.LIST_SUPPORT.size(), 2u);
    EXPECT_EQ(r.GetSupport(E::SUPPORT::freeze)->iValue, 7);
    EXPECT_EQ(r.GetSupport(E::SUPPORT::shield)->iValue, 5);
    EXPECT_EQ(r.GetSupport(E::SUPPORT::more_hp), nullptr);
    r.LIST_SUPPORT.push_back({E::SUPPORT::shield, 99});  // a second entry is never the one found
    EXPECT_EQ(r.GetSupport(E::SUPPORT::shield)->iValue, 5);
}

TEST(ThePlayerData, TheSelectedModeChoosesTheCounters) {
    ThePlayerData r;
    r.iCampaint_CurrentLevel = 7;
    r.iNightmare_CurrentLevel = 14;
    r.iCampaint_HighScore = 900;
    r.iNightmare_HighScore = 300;
    EXPECT_EQ(r.CURRENT_LEVEL(), 7);
    EXPECT_EQ(r.HIGH_SCORE(), 900);
    r.eGAME_MODE = E::GAME_MODE::nightmare;
    EXPECT_EQ(r.CURRENT_LEVEL(), 14);
    EXPECT_EQ(r.HIGH_SCORE(), 300);
    EXPECT_EQ(r.iCampaint_CurrentLevel, 7);
    r.SetCURRENT_LEVEL(3);  // lower than before is allowed
    EXPECT_EQ(r.iNightmare_CurrentLevel, 3);
    EXPECT_EQ(r.iCampaint_CurrentLevel, 7);
    // The nightmare mode is selected and its counter reads 3, yet the level for unlocking is 7: it
    // does not follow the selected mode's counter.
    EXPECT_EQ(r.CURRENT_LEVEL_TO_UNLOCK_ITEM(), 7);

    r.eGAME_MODE = static_cast<E::GAME_MODE>(5);  // no such mode: writes store nothing
    r.SetCURRENT_LEVEL(40);
    r.SetHIGH_SCORE(5000);
    EXPECT_EQ(r.iCampaint_CurrentLevel, 7);
    EXPECT_EQ(r.iNightmare_CurrentLevel, 3);
    EXPECT_EQ(r.iCampaint_HighScore, 900);
}

TEST(ThePlayerData, OnlyABetterHighScoreIsStoredAndAnnounced) {
    HighScoreCounter counter;
    ThePlayerData r;
    r.iCampaint_HighScore = 500;
    r.SetHIGH_SCORE(500);
    r.SetHIGH_SCORE(20);
    EXPECT_EQ(counter.posts, 0);
    EXPECT_EQ(r.iCampaint_HighScore, 500);
    r.SetHIGH_SCORE(501);
    EXPECT_EQ(counter.posts, 1);
    EXPECT_EQ(r.iCampaint_HighScore, 501);

    r.eGAME_MODE = E::GAME_MODE::nightmare;
    // The comparison is with the score of the selected mode: 100 is far below the campaign's 501
    // but beats the nightmare score, so it is stored and announced.
    r.SetHIGH_SCORE(100);
    EXPECT_EQ(counter.posts, 2);
    EXPECT_EQ(r.iNightmare_HighScore, 100);
    EXPECT_EQ(r.iCampaint_HighScore, 501);
}

TEST(ThePlayerData, DailyCheckIn) {
    using Date = ThePlayerData::LocalDate;
    struct Case {
        Date last;
        Date today;
        bool ready;
    };
    // Year, month and day are compared separately, and one of them being later is enough. From 30
    // April to 1 May the month decides, from 31 December to 1 January the year, and from 15 April
    // back to 20 March the day, since 20 is greater than 15. From the 15th to the 14th nothing is
    // later.
    const Case cases[] = {
        {{2024, 4, 15}, {2024, 4, 16}, true},
        {{2024, 4, 15}, {2024, 4, 15}, false},
        {{2024, 4, 15}, {2024, 4, 14}, false},
        {{2024, 4, 30}, {2024, 5, 1}, true},   // a later month with a smaller day
        {{2024, 12, 31}, {2025, 1, 1}, true},  // a later year
        {{2024, 4, 15}, {2024, 3, 20}, true},  // the tests are separate: the day alone is later
        {{0, 0, 0}, {2024, 4, 15}, true},      // never checked in
    };
    for (const Case& c : cases) {
        ThePlayerData r;
        r.iCurrentDay = 3;
        r.iCheckInYear = c.last.year;
        r.iCheckInMonth = c.last.month;
        r.iCheckInDay = c.last.day;
        EXPECT_EQ(r.IsReadyToGetCheckIn(c.today), c.ready) << c.today.year << "-" << c.today.month << "-" << c.today.day;
        if (c.ready) {
            EXPECT_EQ(r.iCurrentDay, 4);
            EXPECT_EQ(r.iCheckInDay, c.today.day);
            EXPECT_EQ(r.iCheckInMonth, c.today.month);
            EXPECT_EQ(r.iCheckInYear, c.today.year);
            // The first call does more than answer: it stores the date and raises the day count,
            // so asking again with the same date gives false.
            EXPECT_FALSE(r.IsReadyToGetCheckIn(c.today)) << "only once a day";
        } else {
            EXPECT_EQ(r.iCurrentDay, 3);
            EXPECT_EQ(r.iCheckInDay, c.last.day);
        }
    }
    ThePlayerData edited;
    // Adding one to INT_MAX would overflow a signed int, which is undefined. The check-in still
    // succeeds, but the count stays at its limit.
    edited.iCurrentDay = INT_MAX;
    EXPECT_TRUE(edited.IsReadyToGetCheckIn(Date{2024, 1, 1}));
    EXPECT_EQ(edited.iCurrentDay, INT_MAX);
}
