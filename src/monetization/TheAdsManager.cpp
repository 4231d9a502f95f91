/*
 * Prepares the adverts of both services and turns a fully watched rewarded video into a notice
 * popup. Awake schedules Init, which reads the ids from TheDataManager, loads the network's
 * adverts and connects their callbacks. WatchRewardedVideo stores the purpose in eRewaredVideo,
 * because the result that comes back does not carry it; a finished show then starts
 * IeVideoAdsSeccefull with that purpose. Callbacks hold a Ref to the manager and do nothing once
 * it is gone.
 */
#include "monetization/TheAdsManager.h"

#include "data/TheDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/PlatformServices.h"
#include "ui/Note.h"
#include "ui/TheUiManager.h"

using engine::Log;
using ShowResult = engine::RewardedVideoService::ShowResult;

namespace {
/// Set-up waits this long after creation, in seconds of game time.
constexpr float kInitDelay = 1.0f;
/// The notice opens this long after the video, in seconds of real time.
constexpr float kRewardDelay = 0.5f;
constexpr const char* kRewardedPlacement = "rewardedVideo";
}  // namespace

// The text is passed to Note::SetNote as the notice id, so a changed spelling here changes which
// notice is asked for. A value outside the enum gives an empty view.
std::string_view TheAdsManager::NameOf(REWARED_VIDEO purpose) {
    switch (purpose) {
        case REWARED_VIDEO::Null: return "Null";
        case REWARED_VIDEO::free_gem: return "free_gem";
        case REWARED_VIDEO::gift_1: return "gift_1";
        case REWARED_VIDEO::gift_2: return "gift_2";
        case REWARED_VIDEO::gift_3: return "gift_3";
        case REWARED_VIDEO::gift_4: return "gift_4";
        case REWARED_VIDEO::continue_game: return "continue_game";
        case REWARED_VIDEO::x2_giftcoin: return "x2_giftcoin";
    }
    return {};
}

void TheAdsManager::Awake() {
    if (Instance && Instance != this) {
        // Tells OnDestroy that this copy owns none of the shared state, so removing it leaves
        // Instance and the network callbacks alone.
        m_isDuplicate = true;
        scene().Destroy(gameObject());
        return;
    }
    Instance = this;
    scene().DontDestroyOnLoad(gameObject());
    Invoke("Init", kInitDelay, [this] { Init(); });
}

void TheAdsManager::OnDestroy() {
    if (m_isDuplicate || Instance != this) return;
    // The network's shared video outlives this manager; its notifications must not reach it.
    if (m_RewardedVideoNetwork) {
        m_RewardedVideoNetwork->onAdRewarded = nullptr;
        m_RewardedVideoNetwork->onAdClosed = nullptr;
    }
    Instance = nullptr;
}

void TheAdsManager::Init() {
    if (bIsInit) return;
    // Set before the work starts, so a second call cannot create the adverts again or replace
    // their callbacks.
    bIsInit = true;
    auto& services = scene().GetService<engine::PlatformServices>();
    // Init does its work once, so if the data manager is absent now, the ids of a default InfoGame
    // stay in use.
    const InfoGame info = TheDataManager::Instance ? TheDataManager::Instance->GAME_INFO : InfoGame{};
    if (bShowNetworkAds) {
        strNetworkAppID = info.strNetwork_IdPublisher;
        strNetworkBannerID = info.strNetwork_Id_Banner;
        strNetworkInterstitialID = info.strNetwork_Id_Interstitial;
        strNetworkRewardedVideoID = info.strNetwork_Id_VideoReward;
        strTestDeviceNetwork = info.strTestDevicesId;
        // The network is initialised before the banner, interstitial and video requests that
        // follow.
        services.adNetwork().Initialize(strNetworkAppID);
        RequestBanner();
        RequestInterstitial();
        // Only this first interstitial hears its close: a reload makes a fresh one without it.
        engine::Ref<TheAdsManager> self(*this);
        m_InterstitialAd->onAdClosed = [self] {
            if (self) self->HandleOnAdClosed();
        };
        // Has to be set before RequestRewardedVideo, which does nothing while this pointer is
        // null. The network owns the video; this is only a borrowed pointer.
        m_RewardedVideoNetwork = &services.adNetwork().RewardedVideo();
        RequestRewardedVideo();
        m_RewardedVideoNetwork->onAdRewarded = [self](const std::string&, double) {
            if (self) self->HandleRewardBasedVideoRewarded();
        };
        m_RewardedVideoNetwork->onAdClosed = [self] {
            if (self) self->HandleRewardBasedVideoClosed();
        };
    }
    if (bShowVideoServiceAds) {
        strVideoServiceID = info.strVideoServiceId;
        services.rewardedVideo().Initialize(strVideoServiceID);
    }
}

engine::AdNetwork::AdRequest TheAdsManager::NewRequest() const {
    engine::AdNetwork::AdRequest request;
    if (bTestAdsNetwork) request.testDevices.push_back(strTestDeviceNetwork);
    return request;
}

void TheAdsManager::RequestBanner() {
    // Assigning to the owning pointer destroys the banner held before, so one banner exists here
    // at a time.
    m_BannerView = scene().GetService<engine::PlatformServices>().adNetwork().CreateBanner(strNetworkBannerID,
                                                                                           engine::AdNetwork::AdPosition::Bottom);
    m_BannerView->LoadAd(NewRequest());
    // Also resets isShowingBannger. If it stayed true from the earlier banner, ShowBanner would
    // return early and the new one could not be shown.
    HideBanner();
}

void TheAdsManager::RequestInterstitial() {
    m_InterstitialAd = scene().GetService<engine::PlatformServices>().adNetwork().CreateInterstitial(strNetworkInterstitialID);
    m_InterstitialAd->LoadAd(NewRequest());
}

void TheAdsManager::RequestRewardedVideo() {
    if (bShowNetworkAds && m_RewardedVideoNetwork) m_RewardedVideoNetwork->LoadAd(NewRequest(), strNetworkRewardedVideoID);
}

void TheAdsManager::ShowBanner() {
    // Does nothing before Init has made a banner, or while one is already showing.
    if (!bShowNetworkAds || isShowingBannger || !m_BannerView) return;
    m_BannerView->Show();
    isShowingBannger = true;
}

void TheAdsManager::HideBanner() {
    if (m_BannerView) m_BannerView->Hide();
    isShowingBannger = false;
}

void TheAdsManager::ShowFullAdsOneTimeInGame() {
    if (!bShowOneTime) bShowOneTime = true;
}

void TheAdsManager::HandleOnAdClosed() { RequestInterstitial(); }

void TheAdsManager::HandleRewardBasedVideoRewarded() { StartCoroutine(IeVideoAdsSeccefull(eRewaredVideo)); }

// A loaded video serves one showing, so the next is requested as soon as this one closes.
void TheAdsManager::HandleRewardBasedVideoClosed() { RequestRewardedVideo(); }

bool TheAdsManager::isReadyRewardedVideo_Network() const {
    return bShowNetworkAds && m_RewardedVideoNetwork && m_RewardedVideoNetwork->IsLoaded();
}

bool TheAdsManager::isReady_VideoService() const {
    auto& service = scene().GetService<engine::PlatformServices>().rewardedVideo();
    return service.IsInitialized() && service.IsReady();
}

bool TheAdsManager::isReadyRewardedVideoAd() {
    // In Debug mode no video is offered, whatever the services have ready.
    if (TheDataManager::Instance && TheDataManager::Instance->eMode == TheDataManager::MODE::Debug) return false;
    if (isReadyRewardedVideo_Network()) return true;
    return isReady_VideoService();
}

void TheAdsManager::WatchRewardedVideo(REWARED_VIDEO eRewared) { ShowRewardedVideo_VideoService(eRewared); }

void TheAdsManager::ShowRewardedVideo_VideoService(REWARED_VIDEO eRewared) {
    if (!bShowVideoServiceAds) return;
    // The wait starts with the request, not with the end of the video: after a 30 s video about 10
    // s of the 40 remain. A skipped or failed video leaves the flag set for the same time.
    SetJUST_SHOW_ADS_IN_30s(true);
    eRewaredVideo = eRewared;
    engine::Ref<TheAdsManager> self(*this);
    scene().GetService<engine::PlatformServices>().rewardedVideo().Show(kRewardedPlacement, [self](ShowResult result) {
        if (self) self->HandleShowResult(result);
    });
}

void TheAdsManager::HandleShowResult(ShowResult result) {
    switch (result) {
        // Only this result leads to a reward; the other two are just logged. The purpose is copied
        // into the coroutine, so another request during its short delay cannot change this reward.
        case ShowResult::Finished: StartCoroutine(IeVideoAdsSeccefull(eRewaredVideo)); break;
        case ShowResult::Skipped: Log::Warning("Video was skipped - Do NOT reward the player"); break;
        case ShowResult::Failed: Log::Error("Video failed to show"); break;
    }
}

engine::Sequence TheAdsManager::IeVideoAdsSeccefull(REWARED_VIDEO eRewared) {
    // Counted in real time, so the notice still opens while game time is stopped.
    co_await engine::WaitForSecondsRealtime(kRewardDelay);
    if (TheUiManager::Instance) TheUiManager::Instance->ShowPopup(TheUiManager::POP_UP::note);
    // Accepts the values 1 (free_gem) to 7 (x2_giftcoin). Null is 0 and names no reward, so no
    // note is set for it. The check relies on the enum's order: a purpose added after x2_giftcoin
    // needs the upper bound moved.
    if (eRewared >= REWARED_VIDEO::free_gem && eRewared <= REWARED_VIDEO::x2_giftcoin) Note::SetNote(NameOf(eRewared));
}

void TheAdsManager::SetJUST_SHOW_ADS_IN_30s(bool value) {
    bJustShowAsIn30s = value;
    // Only true starts a wait. The coroutine ends by passing false, which therefore does not start
    // another.
    if (value) StartCoroutine(IeResetJustShowAd());
}

engine::Sequence TheAdsManager::IeResetJustShowAd() {
    co_await engine::WaitForSecondsRealtime(kJustShowWait);
    SetJUST_SHOW_ADS_IN_30s(false);
}
