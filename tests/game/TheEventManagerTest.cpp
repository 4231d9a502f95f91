/*
 * Checks the order, duplicates, changes during a post, logging and thread use of the static
 * subscriber lists in TheEventManager. Spy objects subscribe themselves and write their names into
 * the fixture's journal, so the journal shows who ran and in what order. The lists outlive a test,
 * so each test has to unsubscribe what it subscribed, and TearDown checks two of the lists for
 * leftovers.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "TestHost.h"
#include "battle/flow/TheEventManager.h"

using E = TheEnumManager;

namespace {

/// A subscriber that writes its name into a shared journal whenever it is called.
struct Spy {
    std::string name;
    // Not owned. The journal must outlive the spy, and the spy must stay at its address while
    // subscribed, because the list is given that address.
    std::vector<std::string>* journal;
    void OnGame() { journal->push_back(name); }
    void OnSupport(E::SUPPORT support) { journal->push_back(name + ":" + std::string(E::ToName(support))); }
    void Subscribe() { TheEventManager::OnGameWin.Subscribe<&Spy::OnGame>(this); }
    void Unsubscribe() { TheEventManager::OnGameWin.Unsubscribe<&Spy::OnGame>(this); }
};

class TheEventManagerTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Every test leaves the static lists as it found them.
        EXPECT_EQ(TheEventManager::OnGameWin.Count(), 0u);
        EXPECT_EQ(TheEventManager::OnActivedSupport.Count(), 0u);
    }
    std::vector<std::string> journal;
    Spy a{"A", &journal};
    Spy b{"B", &journal};
};

}  // namespace

TEST_F(TheEventManagerTest, PostsRunInSubscriptionOrderAndResubscribingMovesToTheEnd) {
    a.Subscribe();
    b.Subscribe();
    TheEventManager::PostGameEvent_OnGameWin();
    // The extra parentheses keep the preprocessor from splitting the macro argument at the comma
    // between the braces.
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "B"}));

    journal.clear();
    a.Unsubscribe();
    a.Subscribe();
    TheEventManager::PostGameEvent_OnGameWin();
    EXPECT_EQ(journal, (std::vector<std::string>{"B", "A"}));
    a.Unsubscribe();
    b.Unsubscribe();
}

TEST_F(TheEventManagerTest, DuplicatesRunTwiceAndUnsubscribeRemovesTheLastOccurrence) {
    a.Subscribe();
    b.Subscribe();
    a.Subscribe();
    TheEventManager::PostGameEvent_OnGameWin();
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "B", "A"}));

    journal.clear();
    // The list is A, B, A. Taking out the last A leaves A, B; taking out the first would leave B,
    // A. One subscription of A remains and is removed at the end of the test.
    a.Unsubscribe();
    TheEventManager::PostGameEvent_OnGameWin();
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "B"}));

    journal.clear();
    Spy stranger{"C", &journal};
    stranger.Unsubscribe();  // never subscribed: nothing changes
    TheEventManager::PostGameEvent_OnGameWin();
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "B"}));
    a.Unsubscribe();
    b.Unsubscribe();
}

TEST_F(TheEventManagerTest, ChangesMadeByHandlersDuringAPostTakeEffectFromTheNextPost) {
    struct Meddler {
        Spy* victim;
        Spy* newcomer;
        std::vector<std::string>* journal;
        void OnGame() {
            journal->push_back("M");
            victim->Unsubscribe();
            newcomer->Subscribe();
        }
    } meddler{&b, &a, &journal};
    // The meddler subscribes before B, so its handler removes B while B's turn is still to come. B
    // runs all the same, because a post works through the list as it stood when the post began.
    TheEventManager::OnGameWin.Subscribe<&Meddler::OnGame>(&meddler);
    b.Subscribe();

    TheEventManager::PostGameEvent_OnGameWin();
    EXPECT_EQ(journal, (std::vector<std::string>{"M", "B"})) << "B still runs, A does not yet";

    journal.clear();
    // The first post left the meddler and A in the list. The meddler has to go before the second
    // post, or its handler would subscribe A once more.
    TheEventManager::OnGameWin.Unsubscribe<&Meddler::OnGame>(&meddler);
    TheEventManager::PostGameEvent_OnGameWin();
    EXPECT_EQ(journal, (std::vector<std::string>{"A"}));
    a.Unsubscribe();
}

TEST_F(TheEventManagerTest, SupportPostLogsTheMemberAfterTheHandlersAndWithNone) {
    TestHost host;
    TheEventManager::PostSupportEvent_OnActivedSupport(E::SUPPORT::shield);
    EXPECT_EQ(host.logLines(), (std::vector<std::string>{"POST SUPPORT: shield"}));

    host.ClearLog();
    TheEventManager::OnActivedSupport.Subscribe<&Spy::OnSupport>(&a);
    TheEventManager::PostSupportEvent_OnActivedSupport(E::SUPPORT::freeze);
    EXPECT_EQ(journal, (std::vector<std::string>{"A:freeze"}));
    EXPECT_EQ(host.logLines(), (std::vector<std::string>{"POST SUPPORT: freeze"}));
    TheEventManager::OnActivedSupport.Unsubscribe<&Spy::OnSupport>(&a);

    TheEventManager::PostGameEvent_OnMusicOnOff();  // nobody listens: nothing happens
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(TheEventManagerTest, SubscriptionsFromSeveralThreadsAreAllKept) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 250;
    // The vector gets its full size at once and does not grow, so the addresses handed to the list
    // stay valid. Each thread takes its own range: thread 2 subscribes spies 500 to 749. Nothing
    // is posted, so the threads do not touch the shared journal.
    std::vector<Spy> spies(kThreads * kPerThread, Spy{"S", &journal});
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&spies, t] {
            for (int i = 0; i < kPerThread; ++i) spies[size_t(t * kPerThread + i)].Subscribe();
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(TheEventManager::OnGameWin.Count(), size_t(kThreads * kPerThread));
    for (Spy& spy : spies) spy.Unsubscribe();
}
