#include "ui/Tutorial.h"

#include "battle/flow/TheSoundManager.h"
#include "engine/ui/Button.h"
#include "ui/PopupButtons.h"
#include "ui/TheUiManager.h"

void Tutorial::Start() { WireButtons(*this, {buClose}); }

void Tutorial::SetButton(engine::Button& _bu) {
    if (&_bu != buClose.get()) return;
    TheSoundManager::Play(TheSoundManager::SOUND::ui_click_next);
    if (TheUiManager::Instance) TheUiManager::Instance->HidePopup(TheUiManager::POP_UP::tutorial);
}
