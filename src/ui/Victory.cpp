/*
 * Books a won level at once and then plays the result back as a timed count. OnEnable updates
 * level, coins and best score and saves them, then starts IeAnimation, which works from the
 * amounts kept in the members and unlocks the buttons near its end. SetButton leads on to the next
 * scene or to a rewarded video, whose doubling comes back as the OnX2Coin event while the popup is
 * enabled.
 */
#include "ui/Victory.h"

#include "battle/combat/GameMath.h"
#include "battle/flow/TheEventManager.h"
#include "battle/flow/TheLevel.h"
#include "battle/flow/TheSoundManager.h"
#include "data/TheDataManager.h"
#include "monetization/TheAdsManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/PopupButtons.h"
#include "ui/TheUiManager.h"

using SOUND = TheSoundManager::SOUND;

namespace {
const engine::Color kLockedGray{0.55f, 0.55f, 0.55f, 1.0f};

engine::Text* LabelOf(const engine::Ref<engine::Button>& button) {
    return button ? button->gameObject().GetComponentInChildren<engine::Text>() : nullptr;
}
}  // namespace

// Must come after OnEnable, which sets the flag again, and before IeAnimation reaches the button.
void Victory::OfferNoDoubling() {
    bOfferDoubling = false;
    if (buWatchAds) buWatchAds->gameObject().SetActive(false);
}

void Victory::Start() { WireButtons(*this, {buContinue, buMenu, buWatchAds}); }

void Victory::SetButtonsLook(const engine::Color& image, const engine::Color& label) {
    for (const auto& button : {buContinue, buMenu}) {
        if (!button) continue;
        if (auto* picture = button->gameObject().GetComponent<engine::Image>()) picture->color = image;
        if (auto* text = LabelOf(button)) text->color = label;
    }
}

void Victory::OnEnable() {
    bOfferDoubling = true;
    if (!TheDataManager::Instance) return;
    ThePlayerData& player = TheDataManager::Instance->THE_DATA_PLAYER;
    // The won level is kept before the counter moves on: after winning level 9 the player data
    // says 10 while the title reads LEVEL 9.
    const std::int32_t wonLevel = player.CURRENT_LEVEL();
    player.SetCURRENT_LEVEL(GameMath::SaturatingAdd(wonLevel, 1));
    if (objHighscoreIcon) objHighscoreIcon->SetActive(false);
    if (objRay) objRay->SetActive(false);
    if (buWatchAds) buWatchAds->gameObject().SetActive(false);

    // Read before the grey look overwrites it, as IeAnimation restores this colour.
    if (auto* label = LabelOf(buContinue)) m_ColorButtonText = label->color;
    SetButtonsLook(kLockedGray, kLockedGray);
    bCanClickButton = false;
    TheEventManager::OnX2Coin.Subscribe<&Victory::HandleX2Giftcoin>(this);
    TheSoundManager::Play(SOUND::ui_show_popup);

    const std::int32_t score = TheLevel::Instance ? TheLevel::Instance->iPlayerScore : 0;
    iCoinGift = GameMath::CalcGiftcoin(score);
    player.iCoin = GameMath::SaturatingAdd(player.iCoin, iCoinGift);
    if (txtCoinGift) txtCoinGift->text.clear();
    bNewHighscore = false;
    if (txtLevel) txtLevel->text = "LEVEL " + std::to_string(wonLevel);
    // Still the old best, since the update comes below; the count starts from this text.
    if (txtBest) txtBest->text = "BEST: " + std::to_string(player.HIGH_SCORE());
    if (txtScore) txtScore->text = "SCORE: " + std::to_string(score);
    // Strictly less, so equalling the best is no new highscore.
    if (player.HIGH_SCORE() < score) {
        iOldHighscore = player.HIGH_SCORE();
        iNewHighscore = score;
        player.SetHIGH_SCORE(score);
        bNewHighscore = true;
    }
    // Saved before the animation starts, so closing the popup early loses none of the booking.
    TheDataManager::Instance->SaveDataPlayer();
    StartCoroutine(IeAnimation());
}

void Victory::OnDisable() { TheEventManager::OnX2Coin.Unsubscribe<&Victory::HandleX2Giftcoin>(this); }

engine::Sequence Victory::IeAnimation() {
    co_await engine::WaitForSecondsRealtime(0.5f);
    if (bNewHighscore) {
        if (objHighscoreIcon) objHighscoreIcon->SetActive(true);
        TheSoundManager::Play(SOUND::ui_highscore);
        co_await engine::WaitForSecondsRealtime(1.0f);
        // The running figure is the amount gained; the score itself comes at the end.
        const std::int32_t gain = iNewHighscore - iOldHighscore;
        // Going from 100 to 157 gives a gain of 57 and a step of 5: ten ticks show 5 to 50, and
        // the line after the loop replaces the figure with 157.
        const std::int32_t step = gain / 10;
        std::int32_t shown = 0;
        for (int i = 0; i < 10 && shown < gain; ++i) {
            shown += step;
            TheSoundManager::Play(SOUND::ui_step_coin);
            if (txtBest) txtBest->text = "BEST: " + std::to_string(shown);
            co_await engine::WaitForSecondsRealtime(0.08f);
        }
        if (txtBest) txtBest->text = "BEST: " + std::to_string(iNewHighscore);
        co_await engine::WaitForSecondsRealtime(0.5f);
    }
    // At most 20 ticks: 45 coins count in steps of 2 up to +40 and the exact +45 follows; 7 coins
    // take 7 steps of 1. With no coins steps is 0, the division is skipped and +0 appears
    // directly.
    const std::int32_t steps = iCoinGift <= 20 ? iCoinGift : 20;
    const std::int32_t perStep = steps > 0 ? iCoinGift / steps : 0;
    std::int32_t counted = 0;
    for (std::int32_t i = 0; i < steps && counted < iCoinGift; ++i) {
        counted += perStep;
        TheSoundManager::Play(SOUND::ui_step_coin);
        if (txtCoinGift) txtCoinGift->text = "+" + std::to_string(counted);
        co_await engine::WaitForSecondsRealtime(0.08f);
    }
    if (txtCoinGift) txtCoinGift->text = "+" + std::to_string(iCoinGift);
    co_await engine::WaitForSecondsRealtime(0.8f);

    TheEventManager::PostGameEvent_OnUpdateInfo();
    if (m_animatorPopup) {
        // Switching the object off and on makes whatever starts on activation run afresh.
        m_animatorPopup->SetActive(false);
        m_animatorPopup->SetActive(true);
    }
    bCanClickButton = true;
    SetButtonsLook(engine::Color::white(), m_ColorButtonText);
    if (objRay) objRay->SetActive(true);
    // Asked at this moment, not at opening, so a video that became ready during the count is still
    // offered.
    if (buWatchAds) buWatchAds->gameObject().SetActive(bOfferDoubling && TheAdsManager::Instance && TheAdsManager::Instance->isReadyRewardedVideoAd());
    // Every tenth level asks for a rating: the counter names the next level, so after winning 9, 19, 29 ...
    const std::int32_t nextLevel = TheDataManager::Instance ? TheDataManager::Instance->THE_DATA_PLAYER.CURRENT_LEVEL() : 0;
    if (nextLevel >= 2 && nextLevel % 10 == 0 && TheUiManager::Instance) TheUiManager::Instance->ShowPopup(TheUiManager::POP_UP::rate);
    TheSoundManager::Play(SOUND::sfx_coin);
    co_await engine::WaitForSecondsRealtime(0.2f);
    TheSoundManager::Play(SOUND::ui_victory);
}

void Victory::SetButton(engine::Button& _bu) {
    if (&_bu == buWatchAds.get()) {
        // Open to a press while the other buttons are still locked.
        TheSoundManager::Play(SOUND::ui_click_next);
        if (TheAdsManager::Instance) TheAdsManager::Instance->WatchRewardedVideo(TheAdsManager::REWARED_VIDEO::x2_giftcoin);
        // The offer goes away with the press, whether or not the video is watched to the end.
        _bu.gameObject().SetActive(false);
        return;
    }
    if (!bCanClickButton || !TheUiManager::Instance) return;
    const bool next = &_bu == buContinue.get();
    if (!next && &_bu != buMenu.get()) return;
    TheSoundManager::Play(SOUND::ui_click_next);
    TheUiManager::Instance->LoadScene(next ? TheUiManager::SCENE::Gameplay : TheUiManager::SCENE::Menu);
    // The counter already names the next level, so 4 is reached by winning level 3, and the ad
    // call starts with that win.
    const bool pastLevelThree = TheDataManager::Instance && TheDataManager::Instance->THE_DATA_PLAYER.CURRENT_LEVEL() >= 4;
    if (pastLevelThree && TheAdsManager::Instance) TheAdsManager::Instance->ShowFullAds();
}

void Victory::HandleX2Giftcoin() {
    if (!TheDataManager::Instance) return;
    ThePlayerData& player = TheDataManager::Instance->THE_DATA_PLAYER;
    player.iCoin = GameMath::SaturatingAdd(player.iCoin, iCoinGift);
    TheSoundManager::Play(SOUND::sfx_coin);
    // Shows the doubled gift, such as +90 for 45, though only the second 45 is added to the coins
    // here.
    if (txtCoinGift) txtCoinGift->text = "+" + std::to_string(GameMath::SaturatingMultiply(iCoinGift, 2));
    // Saved now rather than when the battle scene ends, so a crash cannot take the doubled coins.
    TheDataManager::Instance->SaveDataPlayer();
    TheEventManager::PostGameEvent_OnUpdateInfo();
}
