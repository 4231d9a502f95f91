#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A banner / interstitial / rewarded-video ad network SDK as a game sees it. Ads are requested,
/// load in the background and say so through their loaded-queries; notifications arrive on the
/// main thread.
class AdNetwork {
public:
    /// One ad request; test devices get test ads.
    struct AdRequest {
        std::vector<std::string> testDevices;
    };
    enum class AdPosition { Top, Bottom };

    class BannerView {
    public:
        virtual ~BannerView() = default;
        virtual void LoadAd(const AdRequest& request) = 0;
        virtual void Show() = 0;
        virtual void Hide() = 0;
    };

    class InterstitialAd {
    public:
        virtual ~InterstitialAd() = default;
        virtual void LoadAd(const AdRequest& request) = 0;
        virtual bool IsLoaded() const = 0;
        virtual void Show() = 0;
        /// Heard when the player closes the interstitial.
        std::function<void()> onAdClosed;
    };

    /// The SDK's one shared rewarded-video object: it outlives every load.
    class RewardedVideoAd {
    public:
        virtual ~RewardedVideoAd() = default;
        virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
        virtual bool IsLoaded() const = 0;
        virtual void Show() = 0;
        /// Heard when a shown video earns its reward: the reward's type and amount.
        std::function<void(const std::string& type, double amount)> onAdRewarded;
        /// Heard when the video closes, rewarded or not.
        std::function<void()> onAdClosed;
    };

    virtual ~AdNetwork() = default;
    virtual void Initialize(std::string appId) = 0;
    virtual std::unique_ptr<BannerView> CreateBanner(std::string adUnitId, AdPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(std::string adUnitId) = 0;
    virtual RewardedVideoAd& RewardedVideo() = 0;
};

}  // namespace engine
