/*
 * Checks the notice popup: the text each notice id shows, what its OK button grants or opens, and
 * when a notice is used up. Note::SetNote stores the current id, showing the popup turns it into
 * text, and OK acts on it. Closing the popup clears the id, so showing it again without a new
 * SetNote grants nothing. The last test covers the notice about a failed save, which has to wait
 * for an open one to close.
 */
#include <gtest/gtest.h>

#include <map>

#include "PopupGame.h"
#include "battle/flow/TheEventManager.h"
#include "data/StoredNames.h"
#include "data/TheDataManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SaveProblem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/Note.h"

using POP_UP = TheUiManager::POP_UP;
using SUPPORT = TheEnumManager::SUPPORT;

namespace {

// Counts the posts of three game events while it lives. Its handlers are bound to this object, so
// the destructor removes the same three that the constructor added; otherwise a later post would
// call into a counter that is gone.
struct EventCounter {
    int updates = 0;
    int doubles = 0;
    int hides = 0;
    void OnUpdate() { ++updates; }
    void OnDouble() { ++doubles; }
    void OnHide() { ++hides; }
    EventCounter() {
        TheEventManager::OnUpdateInfo.Subscribe<&EventCounter::OnUpdate>(this);
        TheEventManager::OnX2Coin.Subscribe<&EventCounter::OnDouble>(this);
        TheEventManager::OnHidePopup.Subscribe<&EventCounter::OnHide>(this);
    }
    ~EventCounter() {
        TheEventManager::OnUpdateInfo.Unsubscribe<&EventCounter::OnUpdate>(this);
        TheEventManager::OnX2Coin.Unsubscribe<&EventCounter::OnDouble>(this);
        TheEventManager::OnHidePopup.Unsubscribe<&EventCounter::OnHide>(this);
    }
};

/// The game with its notice popup.
struct NoticeGame : PopupGame {
    Note& note() { return popup<Note>(POP_UP::note); }
    // Returns a copy, so a snapshot taken before a press stays unchanged and can be compared with
    // a later one. If a support were listed twice, the later entry would give the count.
    std::map<SUPPORT, int> stock() {
        std::map<SUPPORT, int> counts;
        for (const auto& entry : player().LIST_SUPPORT) counts[entry._support] = entry.iValue;
        return counts;
    }
    /// Sets the notice and shows it, as the shops do.
    void Show(std::string_view id) {
        Note::SetNote(id);
        PopupGame::Show(POP_UP::note);
    }
    void Press(const engine::Ref<engine::Button>& button) { PopupGame::Press(note(), button); }
};

// One row of the notice table. The defaults describe a notice that grants nothing and hides once,
// so a row names only what differs.
struct NoticeCase {
    std::string id;
    std::string text;
    /// Stock added to supper_arrow, freeze, more_hp, shield by OK.
    std::array<int, 4> gift{};
    int doubles = 0;
    /// OnHidePopup posts of OK: "not_enough_coin" hides its popup twice.
    int hides = 1;
};

}  // namespace

TEST(NoticePopup, EachIdShowsItsTextAndOkGrantsWhatItStandsFor) {
    const std::string gift = "Congratulations! \n You have received a gift!";
    // In the gift rows, {1, 1, 0, 0} means one supper_arrow and one freeze. The row x2_giftcoin
    // shows the gift text but adds no stock; its OK posts OnX2Coin once instead.
    const NoticeCase cases[] = {
        {"not_enough_coin", "You don't have enough coins.", {}, 0, 2},
        {"not_enough_level_to_unlock", "Reach higher level to unlock this item!"},
        {"buy_nft", "Go to marketplace!"},
        {"continue_game", "Click OK button to continue!"},
        {"gift_1", gift, {1, 1, 0, 0}},
        {"gift_2", gift, {1, 1, 1, 0}},
        {"gift_3", gift, {1, 1, 1, 1}},
        {"gift_4", gift, {1, 1, 1, 1}},
        {"x2_giftcoin", gift, {}, 1},
    };
    for (const NoticeCase& c : cases) {
        SCOPED_TRACE(c.id);
        NoticeGame notice;
        const auto before = notice.stock();
        notice.Show(c.id);
        EXPECT_EQ(notice.note().txtContent->text, c.text);
        EXPECT_EQ(Note::CurrentNote(), c.id);
        // Created after the notice is shown, with the log cleared next, so the counts below cover
        // only what OK does.
        EventCounter events;
        notice.host.ClearLog();
        notice.Press(notice.note().buDone);
        EXPECT_FALSE(notice.ui().isShowing(POP_UP::note));
        const auto after = notice.stock();
        const SUPPORT supports[] = {SUPPORT::supper_arrow, SUPPORT::freeze, SUPPORT::more_hp, SUPPORT::shield};
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(after.at(supports[i]) - before.at(supports[i]), c.gift[i]);
        // Giving stock goes with exactly one save and one update event, however many supports the
        // gift holds. A notice without stock causes neither.
        const bool gives = c.gift != std::array<int, 4>{};
        EXPECT_EQ(notice.host.LogCount("SERIALZER: SAVE DONE!!!!"), gives ? 1 : 0);
        EXPECT_EQ(events.updates, gives ? 1 : 0);
        EXPECT_EQ(events.doubles, c.doubles);
        EXPECT_EQ(events.hides, c.hides);
        EXPECT_TRUE(notice.opened.empty());
    }
}

TEST(NoticePopup, TheFreeCoinNoticeNamesThePacksCoins) {
    NoticeGame notice;
    // The expected amount is read from the pack, so the test follows the pack's data when the
    // amount changes.
    const IAPdata* pack = TheDataManager::Instance->m_IapMananger.GetIapPack(TheEnumManager::IAP_PACKAGE::pack_FreeCoin);
    ASSERT_NE(pack, nullptr);
    notice.Show("free_gem");
    EXPECT_EQ(notice.note().txtContent->text, "You got +" + std::to_string(pack->iCoinToAdd) + " coins.");
}

TEST(NoticePopup, AnUnknownIdKeepsTheTextAndOkOnlyCloses) {
    NoticeGame notice;
    // A known notice comes first to leave its text in the popup. The unknown id then replaces the
    // current id but not that text.
    notice.Show("not_enough_coin");
    notice.Show("Null");
    EXPECT_EQ(notice.note().txtContent->text, "You don't have enough coins.");
    EXPECT_EQ(Note::CurrentNote(), "Null");
    const auto before = notice.stock();
    notice.Press(notice.note().buDone);
    EXPECT_FALSE(notice.ui().isShowing(POP_UP::note));
    EXPECT_EQ(notice.stock(), before);
}

TEST(NoticePopup, ANoticeIsSpentOnceItClosesWhicheverWay) {
    NoticeGame notice;
    const auto before = notice.stock();
    notice.Show("gift_3");
    notice.Press(notice.note().buDone);
    // Shown directly, without SetNote, so the popup opens with no notice set. The second OK must
    // not repeat gift_3, and shield stays at one more than before.
    notice.ui().ShowPopup(POP_UP::note);
    notice.host.Frames(1);
    notice.Press(notice.note().buDone);
    EXPECT_EQ(notice.stock().at(SUPPORT::shield), before.at(SUPPORT::shield) + 1);

    notice.Show("gift_1");
    notice.Press(notice.note().buBack);
    EXPECT_EQ(Note::CurrentNote(), "");
    notice.ui().ShowPopup(POP_UP::note);
    notice.host.Frames(1);
    notice.Press(notice.note().buDone);
    // The single freeze comes from gift_3. Leaving gift_1 by the back button gave nothing, and
    // neither did the OK after it.
    EXPECT_EQ(notice.stock().at(SUPPORT::freeze), before.at(SUPPORT::freeze) + 1);

    // A scene change hides every popup behind its overlay: the notice is spent too.
    notice.Show("gift_1");
    notice.ui().HideAll();
    // Shows the popup through the base class, because NoticeGame::Show would set a notice again.
    notice.PopupGame::Show(POP_UP::note);
    notice.Press(notice.note().buDone);
    EXPECT_EQ(notice.stock().at(SUPPORT::freeze), before.at(SUPPORT::freeze) + 1);
}

TEST(NoticePopup, AGiftSkipsASupportTheRecordHasNoStockOfAndSaysSoOnce) {
    NoticeGame notice;
    // Removes the whole entry and not just its count, so the gift finds no freeze record to add
    // to.
    std::erase_if(notice.player().LIST_SUPPORT, [](const auto& entry) { return entry._support == SUPPORT::freeze; });
    const int arrows = notice.stock().at(SUPPORT::supper_arrow);
    for (int i = 0; i < 2; ++i) {
        notice.Show("gift_1");
        notice.Press(notice.note().buDone);
    }
    // Both gifts still deliver their arrow, 1 + 1 = 2. The missing freeze entry is not created,
    // and the log names it once for the two gifts.
    EXPECT_EQ(notice.stock().at(SUPPORT::supper_arrow), arrows + 2);
    EXPECT_FALSE(notice.stock().contains(SUPPORT::freeze));
    EXPECT_EQ(notice.host.LogCount("no stock of freeze"), 1);
}

TEST(NoticePopup, TheMarketplaceOpensOnlyForAnHttpsLinkWithAHost) {
    // An upper-case scheme, a port and a missing path are accepted. Refused are other schemes, an
    // empty host, a user name before the host, a colon without a port, and a blank in the host.
    const std::pair<std::string, bool> links[] = {
        {"https://market.example.com/items?id=3", true},
        {"HTTPS://market.example.com:8443/", true},
        {"https://market.example.com", true},
        {"", false},
        {"http://market.example.com/", false},
        {"https://", false},
        {"https:///path", false},
        {"https://user@evil.example/", false},
        {"https://market.example.com:/", false},
        {"https://market example.com/", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"market.example.com", false},
    };
    for (const auto& [link, opens] : links) {
        SCOPED_TRACE(link);
        NoticeGame notice;
        engine::PlayerPrefs::SetString(StoredNames::kMarketplaceLink, link);
        notice.Show("buy_nft");
        notice.Press(notice.note().buDone);
        // The link is logged whether or not it opens. When it does open, it is passed on exactly
        // as stored.
        EXPECT_TRUE(notice.host.LogContains("MARKETPLACE link " + link));
        EXPECT_EQ(notice.opened, opens ? std::vector<std::string>{link} : std::vector<std::string>{});
    }
}

TEST(Note, ASaveThatFailsIsToldOnceAndWaitsForANoticeStillOpen) {
    NoticeGame game;
    game.Show("gift_1");
    // Reported while gift_1 is still open. Three frames later the gift is still the current
    // notice, so the report has not replaced it.
    engine::SaveProblem::Report("PlayerData.xml cannot be written (No space left on device)");
    game.host.Frames(3);
    EXPECT_EQ(Note::CurrentNote(), "gift_1") << "an open notice keeps its gift";
    game.Press(game.note().buBack);
    // One frame after the gift notice closes, the waiting report opens the popup by itself,
    // without a call to Show.
    game.host.Frames(1);
    ASSERT_TRUE(game.ui().isShowing(POP_UP::note));
    EXPECT_EQ(game.note().txtContent->text,
              "Your progress cannot be saved: PlayerData.xml cannot be written (No space left on device). It is kept until you quit.");
    game.Press(game.note().buDone);
    // A different problem this time, yet the popup stays closed: after the first notice, later
    // reports in the same run are not shown.
    engine::SaveProblem::Report("settings.json cannot be written (No space left on device)");
    game.host.Frames(3);
    EXPECT_FALSE(game.ui().isShowing(POP_UP::note)) << "told once a run";
}
