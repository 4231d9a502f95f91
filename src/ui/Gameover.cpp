/*
 * Runs the popup of a lost battle. Each enabling stops the music, plays the game-over sound and
 * decides anew whether to offer a revive. Replay and menu restart the music and load a scene,
 * while the watch button only requests the video. ContinueGame is the later step that opens the
 * reward's notice. OfferNoRevive has to come after enabling, because OnEnable sets the offer's
 * visibility itself.
 */
#include "ui/Gameover.h"

#include "battle/flow/MusicManager.h"
#include "battle/flow/TheLevel.h"
#include "battle/flow/TheSoundManager.h"
#include "data/TheDataManager.h"
#include "monetization/TheAdsManager.h"
#include "ui/Note.h"
#include "ui/PopupButtons.h"
#include "ui/TheUiManager.h"

using SOUND = TheSoundManager::SOUND;

void Gameover::Start() { WireButtons(*this, {buWatched, buMenu, buReplay}); }

void Gameover::OnEnable() {
    TheSoundManager::Play(SOUND::ui_gameover);
    if (MusicManager::Instance) MusicManager::Instance->Stop();
    // Checked once per showing: a video that becomes ready later does not bring up the offer until
    // the popup is enabled again.
    const bool videoReady = TheAdsManager::Instance && TheAdsManager::Instance->isReadyRewardedVideoAd();
    const bool enemiesLeft = TheLevel::Instance && TheLevel::Instance->CheckEnemyAlive();
    if (objRevive) objRevive->SetActive(videoReady && enemiesLeft);
}

void Gameover::SetButton(engine::Button& _bu) {
    if (&_bu == buWatched.get()) {
        // The revive comes when the video's reward is collected from the notice.
        TheSoundManager::Play(SOUND::ui_click_next);
        if (TheAdsManager::Instance) TheAdsManager::Instance->WatchRewardedVideo(TheAdsManager::REWARED_VIDEO::continue_game);
        return;
    }
    const bool replay = &_bu == buReplay.get();
    if (!replay && &_bu != buMenu.get()) return;
    TheSoundManager::Play(SOUND::ui_click_next);
    // OnEnable stopped the music, so it is started again before leaving.
    if (MusicManager::Instance) MusicManager::Instance->Play();
    TheSoundManager::Play(SOUND::ui_click_next);
    // The level counter stays where it was, so a replay is the lost level again.
    if (TheUiManager::Instance) {
        TheUiManager::Instance->LoadScene(replay ? TheUiManager::SCENE::Gameplay : TheUiManager::SCENE::Menu);
    }
    // On level 3 no full-screen ad is requested, on level 4 it is. The request follows the scene
    // change call.
    const bool pastLevelThree = TheDataManager::Instance && TheDataManager::Instance->THE_DATA_PLAYER.CURRENT_LEVEL() >= 4;
    if (pastLevelThree && TheAdsManager::Instance) TheAdsManager::Instance->ShowFullAds();
}

void Gameover::OfferNoRevive() {
    if (objRevive) objRevive->SetActive(false);
}

void Gameover::ContinueGame() {
    if (TheUiManager::Instance) TheUiManager::Instance->ShowPopup(TheUiManager::POP_UP::note);
    Note::SetNote(TheAdsManager::NameOf(TheAdsManager::REWARED_VIDEO::continue_game));
}
