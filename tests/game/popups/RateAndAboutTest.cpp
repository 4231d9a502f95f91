/*
 * Drives the rating popup through its questions and the about popup through its texts, links and
 * scrolling credits. The rating's stage lives in eTyle and ShowText brings the texts in line with
 * it, so a test can jump to a stage by setting the one and calling the other. Links are checked
 * through the list the fixture's launcher records. The Markdown conversion behind the credits is
 * tested on its own, without a game.
 */
#include <gtest/gtest.h>

#include "PopupGame.h"
#include "battle/flow/TheLevel.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/AboutUs.h"
#include "ui/CreditsView.h"
#include "ui/Rate.h"

using POP_UP = TheUiManager::POP_UP;
using TYLE = Rate::TYLE;

namespace {

struct RateGame : PopupGame {
    Rate& rate() { return popup<Rate>(POP_UP::rate); }
    /// The question and the two answers on show.
    std::vector<std::string> Shown() {
        const auto caption = [](const engine::Ref<engine::Button>& b) {
            return b->gameObject().GetComponentInChildren<engine::Text>(true)->text;
        };
        // The order is question, yes caption, no caption, as in the expected lists below.
        return {rate().txtContent->text, caption(rate().buYes), caption(rate().buNot)};
    }
};

const std::vector<std::string> kEnjoying{"Enjoying this game?", "YES", "NO REALLY"};
const std::vector<std::string> kRating{"How about a rating on store, then?", "OK, SURE", "NO, THANKS"};

}  // namespace

TEST(RatePopup, YesLeadsToTheRatingOfferAndOnlyItsYesOpensTheStore) {
    RateGame game;
    const std::string store = TheDataManager::Instance->GAME_INFO.strLinkLike;
    struct Case {
        const char* presses;  // y = yes, n = no
        bool opensStore;
    };
    // A single no ends it at the first question, yes and no turns down the offer, and yes twice
    // takes it and opens the store.
    for (const Case c : {Case{"n", false}, Case{"yn", false}, Case{"yy", true}}) {
        SCOPED_TRACE(c.presses);
        // One game serves all three rounds, so the links of the round before are dropped. Showing
        // the popup again must also bring it back to its first question.
        game.opened.clear();
        game.Show(POP_UP::rate);
        EXPECT_EQ(game.rate().eTyle, TYLE::EnjoyingThisGame);
        EXPECT_EQ(game.Shown(), kEnjoying);
        for (const char* p = c.presses; *p; ++p) {
            EXPECT_TRUE(game.ui().isShowing(POP_UP::rate));
            *p == 'y' ? game.rate().ButtonYes() : game.rate().ButtonNot();
            // On the last press p[1] is the terminating zero, and the popup should be closed by
            // then. The offer is therefore checked only between two presses, as after the first y
            // of "yy".
            if (p[1] && *p == 'y') {
                EXPECT_EQ(game.Shown(), kRating);
            }
        }
        EXPECT_FALSE(game.ui().isShowing(POP_UP::rate));
        EXPECT_EQ(game.opened, c.opensStore ? std::vector<std::string>{store} : std::vector<std::string>{});
    }
}

TEST(RatePopup, TheFeedbackStageOffersTheProblemReportMail) {
    RateGame game;
    game.Show(POP_UP::rate);
    // None of the press sequences in the test above shows this stage, so it is set by hand.
    game.rate().eTyle = TYLE::WouldYouMindGivingUsSomeFeedback;
    game.rate().ShowText();
    EXPECT_EQ(game.Shown(), (std::vector<std::string>{"Would you mind giving us some feedback?", "OK, SURE", "NO, THANKS"}));
    game.rate().ButtonYes();
    EXPECT_EQ(game.opened,
              std::vector<std::string>{TheUiManager::ReportEmailLink(TheDataManager::Instance->GAME_INFO.strEmailReport)});
    EXPECT_FALSE(game.ui().isShowing(POP_UP::rate));
}

TEST(RatePopup, OpensAfterWinningLevelsNineNineteenAndSoOn) {
    // 9 and 19 ask, 2 and 10 do not. The 2 catches a popup that asks after every win, the 10 one
    // that is off by a level.
    for (const auto& [level, asks] : {std::pair{9, true}, std::pair{10, false}, std::pair{19, true}, std::pair{2, false}}) {
        SCOPED_TRACE(level);
        PopupGame game;
        game.player().SetCURRENT_LEVEL(level);
        game.host.scene().LoadScene("Gameplay");
        game.host.Frames(2);
        // Pins the score, so that the timing below does not hang on points made while the scene
        // ran its first frames.
        TheLevel::Instance->iPlayerScore = 0;
        game.ui().ShowPopup(POP_UP::victory);
        game.host.Seconds(0.5);
        EXPECT_FALSE(game.ui().isShowing(POP_UP::rate));  // not before the count ends
        game.host.Seconds(4.0);
        EXPECT_EQ(game.ui().isShowing(POP_UP::rate), asks);
    }
}

TEST(AboutPopup, ShowsTheMakerAndTheRunningVersionAndOpensItsLinks) {
    PopupGame game;
    const InfoGame& info = TheDataManager::Instance->GAME_INFO;
    game.Show(POP_UP::about_us);
    AboutUs& about = game.popup<AboutUs>(POP_UP::about_us);
    // The space after the line break belongs to the expected text.
    EXPECT_EQ(about.txtContent->text, "Add: " + info.strAddress + "\n Email: " + info.strEmailContact);
    EXPECT_EQ(about.txtVersion->text, "Arcfall " + engine::Application::version());
    EXPECT_NE(about.imaLogo->sprite, nullptr);
    game.Press(about, about.buLikeUs);
    game.Press(about, about.buMoregame);
    // The launcher appends in the order of the presses, so this checks the targets and which
    // button opened which.
    EXPECT_EQ(game.opened, (std::vector<std::string>{info.strLinkLike, info.strLinkMoreGame}));
    game.Press(about, about.buBack);
    EXPECT_FALSE(game.ui().isShowing(POP_UP::about_us));
}

TEST(AboutPopup, TheCreditsAndNoticesOfTheShippedFileScrollBetweenTheirEnds) {
    PopupGame game;
    game.Show(POP_UP::about_us);
    CreditsView& credits = *game.popup<AboutUs>(POP_UP::about_us).m_Credits;
    const std::string shown = credits.txtCredits->text;
    for (const char* name : {"SDL2_mixer", "Box2D", "pugixml", "OpenSSL", "libcurl", "League Spartan", "OFL-1.1", "DejaVu"}) {
        EXPECT_NE(shown.find(name), std::string::npos) << name;
    }
    // With nothing to scroll the steps below would prove nothing, so the test stops here.
    ASSERT_GT(credits.maxOffset(), 0.0f) << "longer than its window";
    credits.buUp->onClick.Invoke();
    EXPECT_EQ(credits.offset(), 0.0f) << "the top is the top";
    credits.buDown->onClick.Invoke();
    // Exact only while the text overhangs its window by at least one step; with less room the
    // offset would stop at the end.
    EXPECT_EQ(credits.offset(), credits.fStep);
    // Far more presses than the text should need, to show that the offset stops at maxOffset and
    // does not run on.
    for (int i = 0; i < 200; ++i) credits.buDown->onClick.Invoke();
    EXPECT_EQ(credits.offset(), credits.maxOffset());
    // The offset is only a number; this checks that the text itself has moved by it.
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(credits.txtCredits->gameObject()).anchoredPosition.y, credits.maxOffset());
}

TEST(AboutPopup, TheNoticesReadAsParagraphsWithTheirHeadingsAndNumberedPoints) {
    // The first row drops the heading mark and the last line break and joins wrapped lines with a
    // space. The second keeps the break between a heading and the text right under it and shrinks
    // two blank lines to one. The third starts a new line for each numbered point, while an
    // indented continuation joins its point.
    const struct {
        const char* markdown;
        const char* plain;
    } cases[] = {
        {"# Title\n\nA paragraph\nwrapped for an editor.\n", "Title\n\nA paragraph wrapped for an editor."},
        {"## SDL2\nWhat it does.\nLicence: zlib.\n\n\n## Box2D\nPhysics.", "SDL2\nWhat it does. Licence: zlib.\n\nBox2D\nPhysics."},
        {"Terms:\n1. First point\n   goes on.\n2. Second.", "Terms:\n1. First point goes on.\n2. Second."},
    };
    for (const auto& c : cases) EXPECT_EQ(CreditsView::PlainText(c.markdown), c.plain) << c.markdown;
}
