/*
 * Turns a coin pack into coins in the player record. Buy only starts the purchase or the video,
 * except in Debug mode, where it calls Get directly for a sold pack.
 */
#include "data/IAPdata.h"

#include "battle/combat/GameMath.h"
#include "battle/flow/TheEventManager.h"
#include "battle/flow/TheSoundManager.h"
#include "data/TheDataManager.h"
#include "monetization/InAppPurchaseManager.h"
#include "monetization/TheAdsManager.h"

using IAP_PACKAGE = TheEnumManager::IAP_PACKAGE;
using SOUND = TheSoundManager::SOUND;

std::string IAPdata::strLocalPrice() const { return "0.99$"; }

void IAPdata::Buy() {
    if (eIapPackage != IAP_PACKAGE::pack_FreeCoin) {
        // Without a data root this test fails and the request goes on to the store.
        if (TheDataManager::Instance && TheDataManager::Instance->eMode == TheDataManager::MODE::Debug) {
            Get();
            return;
        }
        TheSoundManager::Play(SOUND::ui_click_next);
        if (InAppPurchaseManager::Instance) InAppPurchaseManager::Instance->BuyIAP(eIapPackage);
        return;
    }
    TheSoundManager::Play(SOUND::ui_click_next);
    TheAdsManager* ads = TheAdsManager::Instance;
    // When no video is ready, the press has no effect beyond the click sound.
    if (ads && ads->isReadyRewardedVideoAd()) ads->WatchRewardedVideo(TheAdsManager::REWARED_VIDEO::free_gem);
}

bool IAPdata::Get() {
    TheSoundManager::Play(SOUND::sfx_coin);
    if (!TheDataManager::Instance) return false;
    ThePlayerData& player = TheDataManager::Instance->THE_DATA_PLAYER;
    player.iCoin = GameMath::SaturatingAdd(player.iCoin, iCoinToAdd);
    const bool saved = TheDataManager::Instance->SaveDataPlayer();
    // Posted even after a failed save, because the record in memory already holds the coins.
    TheEventManager::PostGameEvent_OnUpdateInfo();
    return saved;
}
