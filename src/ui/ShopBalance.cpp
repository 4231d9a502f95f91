#include "ui/ShopBalance.h"

#include <string>

#include "battle/flow/TheEventManager.h"
#include "battle/flow/TheSoundManager.h"
#include "data/TheDataManager.h"
#include "engine/ui/Text.h"

std::int32_t ShopBalance::Balance() { return TheDataManager::Instance ? TheDataManager::Instance->THE_DATA_PLAYER.iCoin : 0; }

void ShopBalance::OnEnable() {
    Show(Balance());
    TheEventManager::OnUpdateInfo.Subscribe<&ShopBalance::HandleUpdateInfo>(this);
}

void ShopBalance::OnDisable() { TheEventManager::OnUpdateInfo.Unsubscribe<&ShopBalance::HandleUpdateInfo>(this); }

void ShopBalance::HandleUpdateInfo() {
    const std::int32_t target = Balance();
    if (target == m_shown) return;
    // A purchase during a count starts the next count from where the last one had got to.
    StopAllCoroutines();
    StartCoroutine(IeCountTo(target));
}

engine::Sequence ShopBalance::IeCountTo(std::int32_t target) {
    const std::int64_t from = m_shown;
    for (int step = 1; step <= kSteps; ++step) {
        Show(std::int32_t(from + (std::int64_t(target) - from) * step / kSteps));
        TheSoundManager::Play(TheSoundManager::SOUND::ui_step_coin);
        // Real time: in battle the shop stands over a paused game.
        if (step < kSteps) co_await engine::WaitForSecondsRealtime(kStepSeconds);
    }
}

void ShopBalance::Show(std::int32_t coins) {
    m_shown = coins;
    if (txtValue) txtValue->text = std::to_string(coins);
}
