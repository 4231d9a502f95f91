/*
 * Exercises the ad services that PlatformServices hands out when no real ad provider is at work.
 * Rewarded videos go through a presenter that the test supplies, and their results reach the
 * caller's callback when a frame runs, not inside the call. With the provider setting "none", or
 * on the idle network, nothing becomes ready or loaded.
 */
#include <gtest/gtest.h>

#include "TestHost.h"
#include "engine/platform/Config.h"
#include "engine/platform/HouseRewardedVideo.h"
#include "engine/platform/PlatformServices.h"

using namespace engine;
using ShowResult = RewardedVideoService::ShowResult;

TEST(HouseRewardedVideo, ReadyOnceInitialisedWithAPresenterAndNotWhileShowing) {
    TestHost host;
    auto& services = host.scene().GetService<PlatformServices>();
    HouseRewardedVideo* house = services.houseRewardedVideo();
    ASSERT_NE(house, nullptr);
    // Holds the callback the presenter receives, so the test decides when the video ends and with
    // what result.
    std::function<void(ShowResult)> finish;
    house->SetPresenter([&](std::function<void(ShowResult)> f) { finish = std::move(f); });
    EXPECT_FALSE(house->IsReady());
    house->Initialize("game-id");
    EXPECT_TRUE(house->IsReady());

    std::vector<ShowResult> heard;
    house->Show("rewardedVideo", [&](ShowResult r) { heard.push_back(r); });
    EXPECT_FALSE(house->IsReady());
    // The first show is still open, because finish has not been called, so this one gets its own
    // Failed result without ending the first.
    house->Show("rewardedVideo", [&](ShowResult r) { heard.push_back(r); });
    host.Frames(1);
    EXPECT_EQ(heard, std::vector<ShowResult>{ShowResult::Failed}) << "a second show while one runs fails";
    finish(ShowResult::Finished);
    // A presenter may answer twice; the second answer is dropped and Finished stands.
    finish(ShowResult::Skipped);
    EXPECT_TRUE(heard.size() == 1) << "the result arrives on the next frame";
    host.Frames(1);
    EXPECT_EQ(heard, (std::vector<ShowResult>{ShowResult::Failed, ShowResult::Finished})) << "only the first answer counts";
    EXPECT_TRUE(house->IsReady());
}

TEST(RewardedVideoProvider, NoneIsNeverReady) {
    TestHost host;
    // The setting must be in place before the service is fetched, as that is when the provider is
    // chosen. It is cleared straight after, and the choice already made stays.
    Config::Override(PlatformServices::kRewardedVideoProviderSetting, "none");
    auto& services = host.scene().GetService<PlatformServices>();
    Config::Clear();
    EXPECT_EQ(services.houseRewardedVideo(), nullptr);
    services.rewardedVideo().Initialize("game-id");
    EXPECT_FALSE(services.rewardedVideo().IsReady());
    std::vector<ShowResult> heard;
    // Show still answers without a provider, so a caller waiting for its result is not left
    // hanging.
    services.rewardedVideo().Show("rewardedVideo", [&](ShowResult r) { heard.push_back(r); });
    host.Frames(1);
    EXPECT_EQ(heard, std::vector<ShowResult>{ShowResult::Failed});
}

TEST(IdleAdNetwork, NothingEverLoads) {
    TestHost host;
    AdNetwork& network = host.scene().GetService<PlatformServices>().adNetwork();
    network.Initialize("app");
    auto interstitial = network.CreateInterstitial("unit");
    interstitial->LoadAd({});
    network.RewardedVideo().LoadAd({{"test-device"}}, "unit");
    // Gives a delayed load a few frames in which it could have completed.
    host.Frames(3);
    EXPECT_FALSE(interstitial->IsLoaded());
    EXPECT_FALSE(network.RewardedVideo().IsLoaded());
}
