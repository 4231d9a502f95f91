#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneService.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/RewardedVideoService.h"
#include "engine/platform/Store.h"

namespace engine {

class HouseRewardedVideo;
class IdleAdNetwork;
class SandboxStore;

/// The platform's store and advertising services, made on first use from the configuration:
/// "storeProvider" is "sandbox" (the default, a store that charges nothing) or "none" (no store:
/// initialisation fails with PurchasingUnavailable); "rewardedVideoProvider" is "house" (the
/// default, videos the program presents itself) or "none" (never ready). The ad network is always
/// the idle one, since a desktop has none. Their notifications are queued and delivered at the
/// start of the next frame, on the main thread.
class PlatformServices : public SceneService {
public:
    static constexpr std::string_view kStoreProviderSetting = "storeProvider";
    static constexpr std::string_view kRewardedVideoProviderSetting = "rewardedVideoProvider";

    explicit PlatformServices(Scene& scene);
    ~PlatformServices() override;

    /// Starts the configured store with these products; the listener hears the outcome.
    void InitializePurchasing(StoreListener& listener, const std::vector<ProductDefinition>& products);
    /// Stops every notification to the listener (it is going away).
    void DetachStoreListener(const StoreListener& listener);
    /// The sandbox store when it is the configured provider, else nullptr.
    SandboxStore* sandboxStore() const { return m_sandbox.get(); }

    AdNetwork& adNetwork();
    RewardedVideoService& rewardedVideo();
    /// The house service when it is the configured provider, else nullptr.
    HouseRewardedVideo* houseRewardedVideo() const { return m_house; }

    /// Queues a notification for the next frame.
    void Post(std::function<void()> notification);
    /// Delivers the notifications queued before this frame.
    void OnInput() override;

private:
    /// The provider named by the setting, or fallback; an unknown name is logged and means "none".
    static std::string Provider(std::string_view setting, std::string_view fallback, std::initializer_list<std::string_view> known);

    std::vector<std::function<void()>> m_pending;
    std::unique_ptr<SandboxStore> m_sandbox;
    /// The listener of a store that cannot start; it hears the failure unless detached first.
    const StoreListener* m_unavailableListener = nullptr;
    std::unique_ptr<IdleAdNetwork> m_adNetwork;
    std::unique_ptr<RewardedVideoService> m_rewardedVideo;
    HouseRewardedVideo* m_house = nullptr;
};

}  // namespace engine
