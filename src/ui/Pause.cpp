/*
 * Runs the pause popup: opening it stops the music, and one button handler carries out every
 * choice. A resume key goes through that same handler as if the back button had been clicked, so
 * both ways play the sound, restart the music and hide the popup. Two frame numbers keep a single
 * key press from counting twice, here or in code that asks about the resume.
 */
#include "ui/Pause.h"

#include "battle/flow/MusicManager.h"
#include "battle/flow/TheSoundManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "ui/PopupButtons.h"
#include "ui/TheUiManager.h"

using SOUND = TheSoundManager::SOUND;
using POP_UP = TheUiManager::POP_UP;

void Pause::Start() { WireButtons(*this, {buBack, buMenu, buSetting, buReplay, buTutorial}); }

void Pause::OnEnable() {
    m_openedFrame = engine::Time::frameCount();
    if (MusicManager::Instance) MusicManager::Instance->Stop();
}

void Pause::Update() {
    const bool resumeAsked = engine::Input::GetKeyDown(engine::KeyCode::Escape) ||
                             engine::Input::GetButtonDown(engine::GamepadButton::Start);
    // A pause opened in frame 100 ignores a key press seen in frame 100 and accepts one from frame
    // 101 on.
    if (!resumeAsked || engine::Time::frameCount() == m_openedFrame || !buBack) return;
    // While settings or the tutorial lie on top, the key must not resume the battle underneath.
    if (!TheUiManager::Instance || !TheUiManager::Instance->isOnTop(POP_UP::pause)) return;
    // Stamped before the handler runs, so code called from it already sees the resume; a mouse
    // click leaves no stamp.
    s_resumedFrame = engine::Time::frameCount();
    SetButton(*buBack);
}

bool Pause::ResumedThisFrame() { return s_resumedFrame == engine::Time::frameCount(); }

void Pause::SetButton(engine::Button& _bu) {
    TheUiManager* ui = TheUiManager::Instance;
    if (!ui) return;
    if (&_bu == buBack.get()) {
        TheSoundManager::Play(SOUND::ui_click_back);
        if (MusicManager::Instance) MusicManager::Instance->Play();
        ui->HidePopup(POP_UP::pause);
    } else if (&_bu == buMenu.get()) {
        TheSoundManager::Play(SOUND::ui_click_next);
        ui->LoadScene(TheUiManager::SCENE::Menu);
    } else if (&_bu == buReplay.get()) {
        TheSoundManager::Play(SOUND::ui_click_next);
        ui->LoadScene(TheUiManager::SCENE::Gameplay);
    } else if (&_bu == buSetting.get()) {
        TheSoundManager::Play(SOUND::ui_click_next);
        ui->ShowPopup(POP_UP::setting);
    } else if (&_bu == buTutorial.get()) {
        TheSoundManager::Play(SOUND::ui_click_next);
        ui->ShowPopup(POP_UP::tutorial);
    }
}
