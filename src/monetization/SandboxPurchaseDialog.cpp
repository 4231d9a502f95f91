/*
 * Puts a sandbox purchase to the player and passes the choice to a callback that is used once.
 * Present fills in the texts and opens the dialog, and SetButton turns either button into Answer,
 * which closes it and calls back.
 */
#include "monetization/SandboxPurchaseDialog.h"

#include <utility>

#include "battle/flow/TheSoundManager.h"
#include "engine/core/Scene.h"
#include "engine/platform/Store.h"
#include "engine/ui/Text.h"
#include "ui/PopupButtons.h"

using SOUND = TheSoundManager::SOUND;

void SandboxPurchaseDialog::Start() { WireButtons(*this, {buBuy, buCancel}); }

void SandboxPurchaseDialog::Present(const engine::Product& product, std::function<void(bool)> answer) {
    // A question left open cannot be answered any more: the store has moved on.
    if (m_answer) Answer(false);
    if (txtNotice) txtNotice->text = kNoticeText;
    // A product without a localized title is shown by its id, so the line is not left blank.
    if (txtProduct) txtProduct->text = product.localizedTitle.empty() ? product.definition.id : product.localizedTitle;
    if (txtPrice) txtPrice->text = product.localizedPriceString;
    m_answer = std::move(answer);
    gameObject().SetActive(true);
    gameObject().transform.SetAsLastSibling();
    TheSoundManager::Play(SOUND::ui_show_popup);
}

void SandboxPurchaseDialog::SetButton(engine::Button& _bu) {
    if (&_bu == buBuy.get()) {
        TheSoundManager::Play(SOUND::ui_click_next);
        Answer(true);
    } else if (&_bu == buCancel.get()) {
        TheSoundManager::Play(SOUND::ui_click_back);
        Answer(false);
    }
}

void SandboxPurchaseDialog::Answer(bool buy) {
    // Cleared before the call, so a callback that presents the next product does not find this
    // question still open.
    auto answer = std::exchange(m_answer, nullptr);
    gameObject().SetActive(false);
    if (answer) answer(buy);
}
