/*
 * Keeps the coin text equal to the player's balance while enabled: it redraws at once on enabling,
 * which catches changes missed while disabled, then on each update event, and a press opens the
 * shop popup.
 */
#include "ui/GemBoard.h"

#include <string>

#include "battle/flow/TheEventManager.h"
#include "battle/flow/TheSoundManager.h"
#include "data/TheDataManager.h"
#include "engine/ui/Text.h"
#include "ui/TheUiManager.h"

void GemBoard::OnEnable() {
    HandleUpdateInfo();
    TheEventManager::OnUpdateInfo.Subscribe<&GemBoard::HandleUpdateInfo>(this);
}

void GemBoard::OnDisable() { TheEventManager::OnUpdateInfo.Unsubscribe<&GemBoard::HandleUpdateInfo>(this); }

void GemBoard::HandleUpdateInfo() {
    if (TheDataManager::Instance && txtValue) txtValue->text = std::to_string(TheDataManager::Instance->THE_DATA_PLAYER.iCoin);
}

void GemBoard::CallShop() {
    TheSoundManager::Play(TheSoundManager::SOUND::ui_click_next);
    if (TheUiManager::Instance) TheUiManager::Instance->ShowPopup(TheUiManager::POP_UP::shop);
}
