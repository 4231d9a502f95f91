#pragma once
#include <memory>
#include <string>

#include "engine/platform/AdNetwork.h"

namespace engine {

/// The ad network of a machine that has none: every call is accepted and no ad ever loads, so
/// nothing is ever shown and no notification is ever heard.
class IdleAdNetwork : public AdNetwork {
public:
    void Initialize(std::string appId) override;
    bool IsInitialized() const { return m_initialized; }
    std::unique_ptr<BannerView> CreateBanner(std::string adUnitId, AdPosition position) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(std::string adUnitId) override;
    RewardedVideoAd& RewardedVideo() override;

private:
    bool m_initialized = false;
    std::unique_ptr<RewardedVideoAd> m_rewardedVideo;
};

}  // namespace engine
