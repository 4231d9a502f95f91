/*
 * Picks the store and the rewarded-video service from the configuration when constructed, and
 * delivers their queued notifications. What they post waits in one queue until OnInput runs it, so
 * a caller is not called back from inside its own request. With no store, purchasing is answered
 * through the same queue with a failure.
 */
#include "engine/platform/PlatformServices.h"

#include "engine/core/Log.h"
#include "engine/platform/Config.h"
#include "engine/platform/HouseRewardedVideo.h"
#include "engine/platform/IdleAdNetwork.h"
#include "engine/platform/SandboxStore.h"

namespace engine {
namespace {

/// The rewarded-video service of a build that shows none: never ready, every show fails.
class NoRewardedVideo : public RewardedVideoService {
public:
    explicit NoRewardedVideo(std::function<void(std::function<void()>)> post) : m_post(std::move(post)) {}
    void Initialize(std::string) override { m_initialized = true; }
    bool IsInitialized() const override { return m_initialized; }
    bool IsReady(std::string_view) const override { return false; }
    void Show(std::string_view, ShowCallback done) override {
        // The callback is copied into the notification, so it outlives this call.
        if (done) m_post([done] { done(ShowResult::Failed); });
    }

private:
    std::function<void(std::function<void()>)> m_post;
    bool m_initialized = false;
};

}  // namespace

PlatformServices::PlatformServices(Scene& scene) : SceneService(scene) {
    // Holds a plain pointer to this object, so whoever keeps a copy must not call it once this
    // object is gone.
    const auto post = [this](std::function<void()> notification) { Post(std::move(notification)); };
    if (Provider(kStoreProviderSetting, "sandbox", {"sandbox", "none"}) == "sandbox") {
        m_sandbox = std::make_unique<SandboxStore>(post);
    }
    if (Provider(kRewardedVideoProviderSetting, "house", {"house", "none"}) == "house") {
        auto house = std::make_unique<HouseRewardedVideo>(post);
        // A second, non-owning pointer to the concrete type; it stays valid as long as
        // m_rewardedVideo keeps this object.
        m_house = house.get();
        m_rewardedVideo = std::move(house);
    } else {
        m_rewardedVideo = std::make_unique<NoRewardedVideo>(post);
    }
}

PlatformServices::~PlatformServices() = default;

std::string PlatformServices::Provider(std::string_view setting, std::string_view fallback,
                                       std::initializer_list<std::string_view> known) {
    const std::string name = Config::GetString(setting, fallback);
    for (std::string_view candidate : known) {
        if (name == candidate) return name;
    }
    // An unknown name turns the service off and does not select the fallback: "hose" for the video
    // provider ends as "none", and so as NoRewardedVideo.
    Log::Error("config: " + std::string(setting) + " \"" + name + "\" is not a provider; using \"none\"");
    return "none";
}

void PlatformServices::InitializePurchasing(StoreListener& listener, const std::vector<ProductDefinition>& products) {
    if (m_sandbox) return m_sandbox->Initialize(listener, products);
    // Remembered so that the queued failure can check, when it runs, that this listener is still
    // wanted. Detaching it, or initialising with another listener first, makes the notification do
    // nothing.
    m_unavailableListener = &listener;
    Post([this, target = &listener] {
        // The pointers are compared before target is used, as the listener may have been destroyed
        // after detaching.
        if (m_unavailableListener == target) target->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
    });
}

void PlatformServices::DetachStoreListener(const StoreListener& listener) {
    if (m_sandbox) m_sandbox->Detach(listener);
    // Only the listener being detached is cleared; a different one still gets its answer.
    if (m_unavailableListener == &listener) m_unavailableListener = nullptr;
}

AdNetwork& PlatformServices::adNetwork() {
    if (!m_adNetwork) m_adNetwork = std::make_unique<IdleAdNetwork>();
    return *m_adNetwork;
}

RewardedVideoService& PlatformServices::rewardedVideo() { return *m_rewardedVideo; }

void PlatformServices::Post(std::function<void()> notification) { m_pending.push_back(std::move(notification)); }

void PlatformServices::OnInput() {
    std::vector<std::function<void()>> due;
    // Taking the queue first lets a notification post another without changing the vector being
    // walked. The new one lands in m_pending and waits for the next OnInput, so a chain of posts
    // cannot hold up the frame.
    due.swap(m_pending);
    for (auto& notification : due) notification();
}

}  // namespace engine
