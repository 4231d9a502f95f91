/*
 * Turns the how-to-play popup between its two pages and closes it through the popup manager. Each
 * activation starts again at page 1, and m_page decides the visible page, the caption and the
 * sound of a turn.
 */
#include "ui/Tutorial.h"

#include "battle/flow/TheSoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/PopupButtons.h"
#include "ui/TheUiManager.h"

void Tutorial::Start() { WireButtons(*this, {buClose, buPage}); }

void Tutorial::OnEnable() { ShowPage(1); }

void Tutorial::ShowPage(int page) {
    // Any value other than 2 falls back to page 1.
    m_page = page == 2 ? 2 : 1;
    if (objPage1) objPage1->SetActive(m_page == 1);
    if (objPage2) objPage2->SetActive(m_page == 2);
    if (txtPage) txtPage->text = m_page == 1 ? "MORE" : "BACK";
}

void Tutorial::SetButton(engine::Button& _bu) {
    if (&_bu == buPage.get()) {
        TheSoundManager::Play(m_page == 1 ? TheSoundManager::SOUND::ui_click_next : TheSoundManager::SOUND::ui_click_back);
        ShowPage(m_page == 1 ? 2 : 1);
        return;
    }
    if (&_bu != buClose.get()) return;
    TheSoundManager::Play(TheSoundManager::SOUND::ui_click_next);
    if (TheUiManager::Instance) TheUiManager::Instance->HidePopup(TheUiManager::POP_UP::tutorial);
}
