/*
 * Runs one showing of the card at a time and reports its result through a callback. Present stores
 * the callback and starts IeCountdown; the count-down running out or a confirmed close leads to
 * End, which hides the card and reports. m_finish marks a showing as open, so presses outside one
 * are ignored.
 */
#include "monetization/HouseRewardedCard.h"

#include <utility>

#include "battle/flow/TheSoundManager.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "ui/PopupButtons.h"

void HouseRewardedCard::Start() { WireButtons(*this, {buClose, buKeepWatching, buCloseAnyway}); }

void HouseRewardedCard::Present(std::function<void(ShowResult)> finish) {
    // The earlier caller hears Skipped before its callback is replaced.
    if (m_finish) End(ShowResult::Skipped);
    // The counter wraps over the list: three tips are shown as 0, 1, 2, then 0 again.
    if (txtTip && !LIST_TIPS.empty()) txtTip->text = LIST_TIPS[m_nextTip++ % LIST_TIPS.size()];
    m_finish = std::move(finish);
    m_askedToClose = false;
    ShowConfirmClose(false);
    gameObject().SetActive(true);
    gameObject().transform.SetAsLastSibling();
    StartCoroutine(IeCountdown());
}

engine::Sequence HouseRewardedCard::IeCountdown() {
    // With 5 the text counts 5, 4, 3, 2, 1, one second each; zero or less would finish without
    // waiting.
    for (int left = iWatchSeconds; left > 0; --left) {
        if (txtCountdown) txtCountdown->text = "Reward in " + std::to_string(left) + " s";
        co_await engine::WaitForSecondsRealtime(1.0f);
    }
    if (txtCountdown) txtCountdown->text = "Reward earned!";
    End(ShowResult::Finished);
}

void HouseRewardedCard::SetButton(engine::Button& _bu) {
    if (!m_finish) return;
    if (&_bu == buKeepWatching.get()) {
        TheSoundManager::Play(TheSoundManager::SOUND::ui_click_next);
        ShowConfirmClose(false);
        return;
    }
    const bool closeAsked = &_bu == buClose.get() || &_bu == buCloseAnyway.get();
    if (!closeAsked) return;
    TheSoundManager::Play(TheSoundManager::SOUND::ui_click_back);
    // Going on watching leaves m_askedToClose set, so the next close ends the showing. Without a
    // question object the first close ends it.
    if (&_bu == buClose.get() && !m_askedToClose && objConfirmClose) {
        m_askedToClose = true;
        ShowConfirmClose(true);
        return;
    }
    End(ShowResult::Skipped);
}

void HouseRewardedCard::ShowConfirmClose(bool show) {
    if (txtConfirmClose) txtConfirmClose->text = kConfirmCloseText;
    if (objConfirmClose) objConfirmClose->SetActive(show);
}

void HouseRewardedCard::End(ShowResult result) {
    // Emptied before the call, so the callback may call Present again without ending a showing
    // that is already over.
    auto finish = std::exchange(m_finish, nullptr);
    // Deactivating stops the count-down, so a closed card never reports a second result.
    gameObject().SetActive(false);
    if (finish) finish(result);
}
