/*
 * Offers four gifts in turn and starts a rewarded video for the one that is open. While the popup
 * is enabled, SetUp runs on a timer and redraws the buttons from iIndex and the readiness of a
 * video. A press goes from SetButton to ButtonWatchAds, which checks both again, since readiness
 * may have changed since the last redraw.
 */
#include "ui/VideoReward.h"

#include "battle/flow/TheSoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "monetization/TheAdsManager.h"
#include "ui/PopupButtons.h"
#include "ui/TheUiManager.h"

using SOUND = TheSoundManager::SOUND;
using REWARED_VIDEO = TheAdsManager::REWARED_VIDEO;

namespace {
constexpr int kOfferCount = 4;
/// The first look comes just after the popup opens, then once a second.
constexpr float kFirstSetUp = 0.1f;
constexpr float kSetUpInterval = 1.0f;
const engine::Color kDimmed{0.8f, 0.8f, 0.8f, 0.8f};

// True only with a manager present, so ButtonWatchAds can use Instance directly after this check.
bool VideoReady() { return TheAdsManager::Instance && TheAdsManager::Instance->isReadyRewardedVideoAd(); }

void ShowOffer(const engine::Ref<engine::Button>& offer, bool open) {
    if (!offer) return;
    if (auto* image = offer->gameObject().GetComponent<engine::Image>()) image->color = open ? engine::Color::white() : kDimmed;
    if (engine::Transform* mark = offer->gameObject().transform.Find("Note")) mark->gameObject().SetActive(open);
}
}  // namespace

void VideoReward::Start() { WireButtons(*this, {buClose, buWacthAds1, buWacthAds2, buWacthAds3, buWacthAds4}); }

void VideoReward::OnEnable() { InvokeRepeating("SetUp", kFirstSetUp, kSetUpInterval, [this] { SetUp(); }); }

// The name must match the one given to InvokeRepeating.
void VideoReward::OnDisable() { CancelInvoke("SetUp"); }

engine::Ref<engine::Button> VideoReward::OfferButton(int index) const {
    switch (index) {
        case 1: return buWacthAds1;
        case 2: return buWacthAds2;
        case 3: return buWacthAds3;
        case 4: return buWacthAds4;
        default: return {};
    }
}

void VideoReward::SetUp() {
    // Dimming all first leaves at most one lit; at iIndex 5 none is lit.
    for (int k = 1; k <= kOfferCount; ++k) ShowOffer(OfferButton(k), false);
    if (VideoReady() && iIndex >= 1 && iIndex <= kOfferCount) ShowOffer(OfferButton(iIndex), true);
}

void VideoReward::SetButton(engine::Button& _bu) {
    if (&_bu == buClose.get()) {
        TheSoundManager::Play(SOUND::ui_click_next);
        if (TheUiManager::Instance) TheUiManager::Instance->HidePopup(TheUiManager::POP_UP::video_reward);
        return;
    }
    for (int k = 1; k <= kOfferCount; ++k) {
        if (&_bu != OfferButton(k).get()) continue;
        TheSoundManager::Play(SOUND::ui_click_next);
        ButtonWatchAds(k);
        return;
    }
}

void VideoReward::ButtonWatchAds(int _index) {
    // SetButton passes 1 to 4, so a match keeps iIndex - 1 within the four gifts.
    if (!VideoReady() || _index != iIndex) return;
    TheSoundManager::Play(SOUND::ui_click_next);
    constexpr REWARED_VIDEO kGifts[] = {REWARED_VIDEO::gift_1, REWARED_VIDEO::gift_2, REWARED_VIDEO::gift_3, REWARED_VIDEO::gift_4};
    TheAdsManager::Instance->WatchRewardedVideo(kGifts[iIndex - 1]);
    // Moves on when the video is requested, not when it ends: after offer 2 the next press must be
    // on 3.
    ++iIndex;
    if (TheUiManager::Instance) TheUiManager::Instance->HidePopup(TheUiManager::POP_UP::video_reward);
}
