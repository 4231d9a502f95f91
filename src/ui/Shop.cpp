/*
 * Closes the shop popup when its one wired button is clicked, playing the back sound first; other
 * buttons are ignored.
 */
#include "ui/Shop.h"

#include "battle/flow/TheSoundManager.h"
#include "ui/PopupButtons.h"
#include "ui/TheUiManager.h"

void Shop::Start() { WireButtons(*this, {buClose}); }

void Shop::SetButton(engine::Button& _bu) {
    if (&_bu != buClose.get()) return;
    TheSoundManager::Play(TheSoundManager::SOUND::ui_click_back);
    if (TheUiManager::Instance) TheUiManager::Instance->HidePopup(TheUiManager::POP_UP::shop);
}
