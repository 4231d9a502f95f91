/*
 * Turns a press on a selector into an open list. Init binds the buttons, has each panel build its
 * rows and then opens the weapons through the same SetButton that a press uses.
 */
#include "ui/ItemPanelManager.h"

#include "battle/flow/TheSoundManager.h"
#include "engine/ui/Button.h"
#include "online/ApiManager.h"
#include "ui/PopupButtons.h"

void ItemPanelManager::Init() {
    // The manager is a member of the menu component, which outlives its own buttons.
    for (const auto& button : {buCallPanel_Weapon, buCallPanel_Shield, buCallPanel_Hat}) {
        if (!button) continue;
        engine::Ref<engine::Button> handle = button;
        button->onClick.AddListener([this, handle] {
            if (handle) SetButton(handle.get());
        });
    }
    for (ItemPanel& panel : LIST_ITEMS_PANEL) panel.Init();
    // Runs after the panels' Init, which records the positions Active needs. It also plays the
    // click sound and requests an account sync.
    SetButton(buCallPanel_Weapon.get());
}

void ItemPanelManager::SetButton(engine::Button* _bu) {
    TheSoundManager::Play(TheSoundManager::SOUND::ui_click_next);
    for (ItemPanel& panel : LIST_ITEMS_PANEL) {
        // A null button matches no panel, not even one without a selector, so it hides every list.
        const bool chosen = _bu && panel.buCallPanel.get() == _bu;
        panel.Active(chosen);
        if (chosen) getAccountInfo();
    }
}

void ItemPanelManager::getAccountInfo() {
    if (ApiManager::Instance) ApiManager::Instance->getAccountInfo();
}
