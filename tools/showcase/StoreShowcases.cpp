/*
 * Stages the store pictures from the menu's battle tab: it opens a popup, triggers its controls in
 * code and runs frames until the moment to be pictured. The three gift names share one path:
 * "gifts" stops at the open popup, "rewarded" goes on to start the video, and "rewarded-ask" then
 * presses the card's close button. Other names open the shop, and "purchase" also starts buying a
 * pack.
 */
#include "StoreShowcases.h"

#include <string>

#include "MenuShowcases.h"
#include "data/TheDataManager.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "monetization/HouseRewardedCard.h"
#include "monetization/TheAdsManager.h"
#include "ui/TheUiManager.h"
#include "ui/VideoReward.h"

namespace {

void RunFrames(engine::FrameLoop& loop, int frames) {
    for (int i = 0; i < frames; ++i) loop.RunFrame(1.0 / 60.0);
}

}  // namespace

void StageStore(engine::Scene& scene, engine::FrameLoop& loop, const char* what) {
    using POP_UP = TheUiManager::POP_UP;
    StageMenuTab(scene, loop, "battle");
    // Past the adverts' set-up, so the video offers are ready.
    RunFrames(loop, 60);
    TheUiManager& ui = *TheUiManager::Instance;
    const std::string name = what;
    if (name == "gifts" || name == "rewarded" || name == "rewarded-ask") {
        ui.ShowPopup(POP_UP::video_reward);
        RunFrames(loop, name == "gifts" ? 80 : 20);
        if (name == "gifts") return;
        VideoReward& gifts = *ui.LIST_POP_UP[size_t(POP_UP::video_reward)].objPopup->GetComponent<VideoReward>();
        gifts.ButtonWatchAds(VideoReward::iIndex);
        // Two seconds into the count-down.
        RunFrames(loop, 120);
        if (name == "rewarded-ask") {
            // The card's close asks before it gives up the reward.
            engine::GameObject* overlay = scene.Find("PlatformOverlay");
            // Without an overlay, card or close button the press is skipped, and the picture shows
            // the count-down ten frames further on.
            HouseRewardedCard* card = overlay ? overlay->GetComponentInChildren<HouseRewardedCard>(true) : nullptr;
            if (card && card->buClose) card->buClose->onClick.Invoke();
            RunFrames(loop, 10);
        }
        return;
    }
    ui.ShowPopup(POP_UP::shop);
    RunFrames(loop, 40);
    if (name == "purchase") {
        TheDataManager::Instance->m_IapMananger.GetIapPack(TheEnumManager::IAP_PACKAGE::pack_3)->Buy();
        RunFrames(loop, 10);
    }
}
