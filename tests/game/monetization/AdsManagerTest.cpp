/*
 * Runs a whole installed game per test and checks how TheAdsManager sets itself up, when it calls
 * a rewarded video ready, and what a watched or closed video leads to. MonetizedGame builds the
 * game, the test acts on TheAdsManager::Instance or on the card's buttons, and the host then lets
 * frames or seconds pass before the result is read. Set-up ends about one second after creation,
 * so tests that show adverts call StartUp first. A video's outcome is seen through the note popup,
 * its current id and the log.
 */
#include <gtest/gtest.h>

#include "monetization/HouseRewardedCard.h"

#include "MonetizedGame.h"
#include "engine/platform/PlatformServices.h"
#include "monetization/TheAdsManager.h"

using REWARED_VIDEO = TheAdsManager::REWARED_VIDEO;
using MODE = TheDataManager::MODE;

namespace {

// One row of the readiness table: the first four fields configure a game, and ready is the answer
// expected once set-up is over.
struct ReadinessCase {
    MODE mode;
    bool network;
    bool videoService;
    const char* provider;
    bool ready;
};

}  // namespace

TEST(AdsManager, ReadinessFollowsTheBuildModeAndTheServicesInUse) {
    // The ad network never loads on a desktop, so only the video service can make a video ready.
    const ReadinessCase cases[] = {
        {MODE::Release, true, true, "house", true},   {MODE::Release, false, true, "house", true},
        {MODE::Release, true, false, "house", false}, {MODE::Release, false, false, "house", false},
        {MODE::Release, true, true, "none", false},   {MODE::Debug, true, true, "house", false},
        {MODE::Debug, false, true, "house", false},
    };
    // A new game is built for each row, so switches and provider do not carry over to the next.
    // With the network off and the service on, a Release game with the house provider is ready;
    // the same row in Debug is not.
    for (const ReadinessCase& c : cases) {
        SCOPED_TRACE(std::string(c.mode == MODE::Debug ? "Debug" : "Release") + " network " + std::to_string(c.network) +
                     " service " + std::to_string(c.videoService) + " " + c.provider);
        MonetizedGame game(MonetizedGame::Settings{{"rewardedVideoProvider", c.provider}}, c.mode);
        TheAdsManager& ads = *TheAdsManager::Instance;
        // Both switches are changed while set-up is still waiting, which the isInit check at 0.9 s
        // confirms.
        ads.bShowNetworkAds = c.network;
        ads.bShowVideoServiceAds = c.videoService;
        game.host.Seconds(0.9);
        EXPECT_FALSE(ads.isInit());
        EXPECT_FALSE(ads.isReadyRewardedVideoAd());
        // 0.9 + 0.3 = 1.2 s, just past the one-second set-up. isInit turns true in each row, even
        // where no video can be ready, so being set up does not imply having a video.
        game.host.Seconds(0.3);
        EXPECT_TRUE(ads.isInit());
        EXPECT_EQ(ads.isReadyRewardedVideoAd(), c.ready);
    }
}

// Set-up still counts as finished with both switches off, but the video service stays
// uninitialized and ShowBanner has no effect.
TEST(AdsManager, WithBothServicesOffTheSetUpTouchesNeither) {
    MonetizedGame game;
    TheAdsManager::Instance->bShowNetworkAds = false;
    TheAdsManager::Instance->bShowVideoServiceAds = false;
    game.StartUp();
    EXPECT_TRUE(TheAdsManager::Instance->isInit());
    EXPECT_FALSE(game.host.scene().GetService<engine::PlatformServices>().rewardedVideo().IsInitialized());
    TheAdsManager::Instance->ShowBanner();
    EXPECT_FALSE(TheAdsManager::Instance->isShowingBanner());
}

TEST(AdsManager, TheBannerStartsHiddenAndFollowsShowAndHide) {
    MonetizedGame game;
    game.StartUp();
    TheAdsManager& ads = *TheAdsManager::Instance;
    EXPECT_FALSE(ads.isShowingBanner());
    ads.ShowBanner();
    EXPECT_TRUE(ads.isShowingBanner());
    ads.HideBanner();
    EXPECT_FALSE(ads.isShowingBanner());
}

TEST(AdsManager, AWatchedVideoOpensTheNoticeOfItsPurposeHalfASecondLater) {
    MonetizedGame game;
    game.StartUp();
    TheAdsManager::Instance->WatchRewardedVideo(REWARED_VIDEO::gift_2);
    EXPECT_TRUE(TheAdsManager::Instance->JUST_SHOW_ADS_IN_30s());
    // Stops between two events: the card has closed at the end of its watch time, but only 0.3 s
    // of the half-second delay has gone. The next 0.4 s makes 0.7 s, and the notice is open.
    game.host.Seconds(game.Card().iWatchSeconds + 0.3);
    EXPECT_FALSE(game.Card().isOpen());
    EXPECT_FALSE(game.Ui().isShowing(TheUiManager::POP_UP::note));
    game.host.Seconds(0.4);
    EXPECT_TRUE(game.Ui().isShowing(TheUiManager::POP_UP::note));
    EXPECT_EQ(Note::CurrentNote(), "gift_2");
    game.host.Seconds(40.0);
    EXPECT_FALSE(TheAdsManager::Instance->JUST_SHOW_ADS_IN_30s());
}

TEST(AdsManager, AClosedCardAsksOnceThenIsASkippedVideoThatEarnsNothing) {
    MonetizedGame game;
    game.StartUp();
    TheAdsManager::Instance->WatchRewardedVideo(REWARED_VIDEO::gift_1);
    game.host.Seconds(2.0);
    HouseRewardedCard& card = game.Card();
    card.buClose->onClick.Invoke();
    EXPECT_TRUE(card.isOpen()) << "the first close only asks";
    ASSERT_TRUE(card.objConfirmClose->activeSelf());
    EXPECT_EQ(card.txtConfirmClose->text, HouseRewardedCard::kConfirmCloseText);
    card.buCloseAnyway->onClick.Invoke();
    // One second is longer than the notice's half-second delay, so a reward granted by mistake
    // would show up here.
    game.host.Seconds(1.0);
    EXPECT_FALSE(card.isOpen());
    EXPECT_TRUE(game.host.LogContains("Video was skipped - Do NOT reward the player"));
    EXPECT_FALSE(game.Ui().isShowing(TheUiManager::POP_UP::note));
    EXPECT_TRUE(TheAdsManager::Instance->isReadyRewardedVideoAd()) << "the next video can be offered";
}

TEST(AdsManager, KeepingOnWatchingAfterTheQuestionStillEarnsAndASecondCloseDoesNotAskAgain) {
    MonetizedGame game;
    game.StartUp();
    TheAdsManager::Instance->WatchRewardedVideo(REWARED_VIDEO::gift_1);
    game.host.Seconds(1.0);
    HouseRewardedCard& card = game.Card();
    card.buClose->onClick.Invoke();
    card.buKeepWatching->onClick.Invoke();
    EXPECT_FALSE(card.objConfirmClose->activeSelf());
    // This waits for the card's full watch time although a second has already been watched, so the
    // end is surely reached.
    game.WatchCardToTheEnd();
    EXPECT_FALSE(game.host.LogContains("Video was skipped"));
    EXPECT_TRUE(game.Ui().isShowing(TheUiManager::POP_UP::note)) << "the gift's notice";
    game.PressNoteOk();

    // The next showing asks again, once: after "keep watching" a close is taken at its word.
    game.host.Seconds(31.0);
    TheAdsManager::Instance->WatchRewardedVideo(REWARED_VIDEO::gift_1);
    game.host.Seconds(1.0);
    // The card reference from the first showing is used again: the overlay's card is reopened, not
    // rebuilt.
    ASSERT_TRUE(card.isOpen());
    card.buClose->onClick.Invoke();
    EXPECT_TRUE(card.objConfirmClose->activeSelf());
    card.buKeepWatching->onClick.Invoke();
    card.buClose->onClick.Invoke();
    EXPECT_FALSE(card.isOpen());
    game.host.Seconds(1.0);
    EXPECT_TRUE(game.host.LogContains("Video was skipped - Do NOT reward the player"));
}

TEST(AdsManager, TheNullPurposeOpensTheNoticeWithoutANewId) {
    MonetizedGame game;
    game.StartUp();
    // An id is put in place beforehand so that the Null purpose can be seen to leave it alone: the
    // notice opens and still holds gift_3.
    Note::SetNote("gift_3");
    TheAdsManager::Instance->WatchRewardedVideo(REWARED_VIDEO::Null);
    game.WatchCardToTheEnd();
    EXPECT_TRUE(game.Ui().isShowing(TheUiManager::POP_UP::note));
    EXPECT_EQ(Note::CurrentNote(), "gift_3");
}

TEST(AdsManager, ASecondManagerRemovesItselfAndLeavesTheFirst) {
    MonetizedGame game;
    TheAdsManager* first = TheAdsManager::Instance;
    game.host.scene().CreateObject("LaterAds").AddComponent<TheAdsManager>();
    // The later manager is given one frame to remove its object; Instance must still point to the
    // first one afterwards.
    game.host.Frames(1);
    EXPECT_EQ(TheAdsManager::Instance, first);
    EXPECT_EQ(game.host.scene().Find("LaterAds"), nullptr);
}
