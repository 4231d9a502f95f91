#include "ui/Gameover.h"

#include "battle/flow/MusicManager.h"
#include "battle/flow/TheSoundManager.h"
#include "ui/PopupButtons.h"
#include "ui/TheUiManager.h"

using SOUND = TheSoundManager::SOUND;

void Gameover::Start() { WireButtons(*this, {buMenu, buReplay}); }

void Gameover::OnEnable() {
    TheSoundManager::Play(SOUND::ui_gameover);
    if (MusicManager::Instance) MusicManager::Instance->Stop();
}

void Gameover::SetButton(engine::Button& _bu) {
    const bool replay = &_bu == buReplay.get();
    if (!replay && &_bu != buMenu.get()) return;
    TheSoundManager::Play(SOUND::ui_click_next);
    if (MusicManager::Instance) MusicManager::Instance->Play();
    TheSoundManager::Play(SOUND::ui_click_next);
    // The level counter stays where it was, so a replay is the lost level again.
    if (TheUiManager::Instance) {
        TheUiManager::Instance->LoadScene(replay ? TheUiManager::SCENE::Gameplay : TheUiManager::SCENE::Menu);
    }
}
