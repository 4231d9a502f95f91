/*
 * Stands in for an ad network with objects that accept each call and do nothing. Banners and
 * interstitials are made anew and owned by the caller, while the rewarded video belongs to the
 * network and is handed out by reference.
 */
#include "engine/platform/IdleAdNetwork.h"

namespace engine {
namespace {

class IdleBanner : public AdNetwork::BannerView {
public:
    void LoadAd(const AdNetwork::AdRequest&) override {}
    void Show() override {}
    void Hide() override {}
};

class IdleInterstitial : public AdNetwork::InterstitialAd {
public:
    void LoadAd(const AdNetwork::AdRequest&) override {}
    bool IsLoaded() const override { return false; }
    void Show() override {}
};

class IdleRewardedVideo : public AdNetwork::RewardedVideoAd {
public:
    void LoadAd(const AdNetwork::AdRequest&, const std::string&) override {}
    bool IsLoaded() const override { return false; }
    void Show() override {}
};

}  // namespace

// The app id is dropped, and creating ads does not depend on this flag.
void IdleAdNetwork::Initialize(std::string) { m_initialized = true; }

std::unique_ptr<AdNetwork::BannerView> IdleAdNetwork::CreateBanner(std::string, AdPosition) {
    return std::make_unique<IdleBanner>();
}

std::unique_ptr<AdNetwork::InterstitialAd> IdleAdNetwork::CreateInterstitial(std::string) {
    return std::make_unique<IdleInterstitial>();
}

AdNetwork::RewardedVideoAd& IdleAdNetwork::RewardedVideo() {
    // Made on the first call and kept, so references handed out earlier stay valid while the
    // network lives.
    if (!m_rewardedVideo) m_rewardedVideo = std::make_unique<IdleRewardedVideo>();
    return *m_rewardedVideo;
}

}  // namespace engine
