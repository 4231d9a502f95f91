#include "ui/PanelManager.h"

#include "battle/flow/TheSoundManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "online/ApiManager.h"
#include "ui/CharacterInMenu.h"
#include "ui/MainCode_Menu.h"
#include "ui/PopupButtons.h"

void PanelManager::UnitPanel::Init(PanelManager* _panelManager) {
    m_PanelManager = _panelManager;
    if (!buButton) return;
    // The tab list is not resized after Init, so the entry's address stays valid.
    buButton->onClick.AddListener([this] { ClickButton(); });
}

void PanelManager::UnitPanel::ClickButton() {
    TheSoundManager::Play(TheSoundManager::SOUND::ui_click_next);
    if (m_PanelManager) m_PanelManager->Show(ePanelTyle);
}

void PanelManager::UnitPanel::Acive(bool _active) {
    if (buButton) {
        if (auto* image = buButton->gameObject().GetComponent<engine::Image>()) {
            if (m_PanelManager) image->color = _active ? m_PanelManager->coActive : m_PanelManager->coUnactive;
        }
    }
    if (objPanel) objPanel->SetActive(_active);
}

void PanelManager::Init() {
    for (UnitPanel& panel : LIST_PANEL) panel.Init(this);
    for (UnitPanel& panel : LIST_PANEL) {
        if (panel.ePanelTyle == PanelTyle::battle) panel.ClickButton();
    }
}

void PanelManager::Show(PanelTyle _panel) {
    for (UnitPanel& panel : LIST_PANEL) {
        if (panel.objPanel) panel.Acive(panel.ePanelTyle == _panel);
    }
    if (_panel == PanelTyle::video_reward) return;
    // The support panel needs the room the character and the summary take.
    const bool showCharacter = _panel != PanelTyle::support;
    if (m_Menu) {
        if (m_Menu->m_MainCharacter) m_Menu->m_MainCharacter->Active(showCharacter);
        m_Menu->ShowPlayerInfo(showCharacter);
    }
    // The equipment tabs show NFT items, so they ask for the account's current list.
    if (showCharacter) getAccountInfo();
}

void PanelManager::getAccountInfo() {
    if (ApiManager::Instance) ApiManager::Instance->getAccountInfo();
}
