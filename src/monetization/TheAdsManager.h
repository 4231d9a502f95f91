#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/RewardedVideoService.h"

/// Sets up the two advertising services (an ad network with banner, interstitial and rewarded
/// video, and a second rewarded-video service) 1 s after it is created, preloads their ads and
/// answers whether a rewarded video can be offered. A rewarded video that is watched to the end
/// opens the notice popup with the reward its purpose names; the notice grants it on OK.
///
/// Long-lived: the first instance registers itself and survives scene loads; a later one removes
/// its own object.
class TheAdsManager : public engine::Component {
public:
    /// The purpose of a rewarded video; the member's name is the notice id of its reward.
    enum class REWARED_VIDEO : std::int32_t { Null = 0, free_gem, gift_1, gift_2, gift_3, gift_4, continue_game, x2_giftcoin };
    static std::string_view NameOf(REWARED_VIDEO purpose);

    static inline TheAdsManager* Instance = nullptr;

    /// The ad network is used.
    bool bShowNetworkAds = true;
    /// The rewarded-video service is used.
    bool bShowVideoServiceAds = true;
    /// Ad network requests carry the test device id.
    bool bTestAdsNetwork = false;

    /// False in a Debug build; otherwise whether the ad network, or failing that the video
    /// service, has a rewarded video ready.
    bool isReadyRewardedVideoAd();
    /// Shows a rewarded video for the purpose through the video service; its reward arrives
    /// through the notice popup once the video has been watched to the end.
    void WatchRewardedVideo(REWARED_VIDEO eRewared);
    /// Full-screen adverts are never shown.
    void ShowFullAds() {}
    void ShowFullAdsOneTimeInGame();
    /// Creates and loads a new banner, kept hidden.
    void RequestBanner();
    void ShowBanner();
    void HideBanner();
    /// The interstitial closed: loads the next one.
    void HandleOnAdClosed();
    /// The ad network's video earned its reward: hands the reward on.
    void HandleRewardBasedVideoRewarded();
    /// The ad network's video closed: loads the next one.
    void HandleRewardBasedVideoClosed();

    /// Set while a rewarded video has just been shown; falls back to false 40 s (real time) later.
    bool JUST_SHOW_ADS_IN_30s() const { return bJustShowAsIn30s; }
    void SetJUST_SHOW_ADS_IN_30s(bool value);

    /// Set-up has run.
    bool isInit() const { return bIsInit; }
    bool isShowingBanner() const { return isShowingBannger; }

    void Awake() override;
    void OnDestroy() override;

private:
    void Init();
    void RequestInterstitial();
    void RequestRewardedVideo();
    engine::AdNetwork::AdRequest NewRequest() const;
    bool isReadyRewardedVideo_Network() const;
    bool isReady_VideoService() const;
    void ShowRewardedVideo_VideoService(REWARED_VIDEO eRewared);
    void HandleShowResult(engine::RewardedVideoService::ShowResult result);
    engine::Sequence IeVideoAdsSeccefull(REWARED_VIDEO eRewared);
    engine::Sequence IeResetJustShowAd();

    bool bJustShowAsIn30s = false;
    /// The reset wait of JUST_SHOW_ADS_IN_30s, in seconds of real time (40, not 30).
    static constexpr float kJustShowWait = 40.0f;
    std::string strTestDeviceNetwork;
    std::string strNetworkAppID;
    std::string strNetworkBannerID;
    std::string strNetworkInterstitialID;
    std::string strNetworkRewardedVideoID;
    std::string strVideoServiceID;
    std::unique_ptr<engine::AdNetwork::BannerView> m_BannerView;
    std::unique_ptr<engine::AdNetwork::InterstitialAd> m_InterstitialAd;
    engine::AdNetwork::RewardedVideoAd* m_RewardedVideoNetwork = nullptr;
    bool bIsInit = false;
    bool isShowingBannger = false;
    REWARED_VIDEO eRewaredVideo = REWARED_VIDEO::Null;
    bool bShowOneTime = false;
    bool m_isDuplicate = false;
};
