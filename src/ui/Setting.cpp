/*
 * Drives the settings popup: switches for music, sound and fullscreen, links, and two questions
 * that guard resetting and quitting. All buttons lead to one handler, which compares the clicked
 * button with each reference and acts on the match. The switches keep no state of their own; after
 * a change Init reads the managers and the window again and redraws all three. Fullscreen is the
 * one choice this code stores itself, as "on" or "off" in the player preferences.
 */
#include "ui/Setting.h"

#include "battle/flow/MusicManager.h"
#include "battle/flow/TheSoundManager.h"
#include "data/StoredNames.h"
#include "data/TheDataManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/PopupButtons.h"
#include "ui/TheUiManager.h"

using SOUND = TheSoundManager::SOUND;
using POP_UP = TheUiManager::POP_UP;

namespace {

constexpr engine::Color kSwitchOffImage{0.5f, 0.5f, 0.5f, 1.0f};
/// White scaled by 0.9, alpha included: an off switch's label is a little see-through.
constexpr engine::Color kSwitchOffLabel{0.9f, 0.9f, 0.9f, 0.9f};

// A missing entry reads as "off", so a first run starts windowed; so does any text other than
// exactly "on".
bool StoredFullscreen() { return engine::PlayerPrefs::GetString(StoredNames::kFullscreen, "off") == "on"; }

void StoreFullscreen(bool fullscreen) {
    engine::PlayerPrefs::SetString(StoredNames::kFullscreen, fullscreen ? "on" : "off");
    // Written out at once, so the choice does not depend on a later save.
    engine::PlayerPrefs::Save();
}

/// Shows a switch: its picture dimmed and its label plain when off, its caption naming the state.
void ShowSwitch(const engine::Ref<engine::Button>& button, const char* name, bool on, const engine::Color& onLabel) {
    // An absent button is skipped, so a layout may leave out switches. Otherwise name "MUSIC" with
    // on false gives the caption "MUSIC OFF" on a grey picture.
    if (!button) return;
    if (auto* image = button->gameObject().GetComponent<engine::Image>()) {
        image->color = on ? engine::Color::white() : kSwitchOffImage;
    }
    if (auto* label = button->gameObject().GetComponentInChildren<engine::Text>(true)) {
        label->text = std::string(name) + (on ? " ON" : " OFF");
        label->color = on ? onLabel : kSwitchOffLabel;
    }
}

void OpenLink(const std::string& link) {
    if (TheUiManager::Instance) TheUiManager::Instance->LoadLink(link);
}

// Null while there is no data manager; callers test it before reading a link.
const InfoGame* GameInfo() { return TheDataManager::Instance ? &TheDataManager::Instance->GAME_INFO : nullptr; }

}  // namespace

void Setting::ApplyStoredFullscreen() { engine::Application::SetFullscreen(StoredFullscreen()); }

void Setting::Start() {
    WireButtons(*this, {buBack, buMenu, buMusic, buSound, buFullscreen, buFacebook, buLikeUs, buReport, buAbout,
                        buMoregame, buExit, buReset, buResetYes, buResetNo, buQuitYes, buQuitNo});
}

// Both questions are closed on each opening, so one left open earlier does not come back, and the
// switches pick up changes made elsewhere.
void Setting::OnEnable() {
    ShowConfirmReset(false);
    ShowConfirmQuit(false);
    Init();
}

void Setting::Init() {
    // The switch shows the opposite of mute. Without a manager the inner test is false, so the
    // caption reads ON.
    ShowSwitch(buMusic, "MUSIC", !(MusicManager::Instance && MusicManager::Instance->Mute()), m_ColorOfAudioText);
    ShowSwitch(buSound, "SOUND", !(TheSoundManager::Instance && TheSoundManager::Instance->Mute()), m_ColorOfAudioText);
    ShowSwitch(buFullscreen, "FULLSCREEN", engine::Application::IsFullscreen(), m_ColorOfAudioText);
}

void Setting::ShowConfirmReset(bool show) {
    if (txtConfirmReset) txtConfirmReset->text = kConfirmResetText;
    if (objConfirmReset) objConfirmReset->SetActive(show);
}

void Setting::ShowConfirmQuit(bool show) {
    if (txtConfirmQuit) txtConfirmQuit->text = kConfirmQuitText;
    if (objConfirmQuit) objConfirmQuit->SetActive(show);
}

void Setting::SetButton(engine::Button& _bu) {
    TheUiManager* ui = TheUiManager::Instance;
    const InfoGame* info = GameInfo();
    // The back button and the two "no" answers return early because they play the back sound;
    // every button below shares the next sound.
    if (&_bu == buBack.get()) {
        TheSoundManager::Play(SOUND::ui_click_back);
        if (ui) ui->HidePopup(POP_UP::setting);
        return;
    }
    if (&_bu == buResetNo.get()) {
        TheSoundManager::Play(SOUND::ui_click_back);
        ShowConfirmReset(false);
        return;
    }
    if (&_bu == buQuitNo.get()) {
        TheSoundManager::Play(SOUND::ui_click_back);
        ShowConfirmQuit(false);
        return;
    }
    // Played before the branches run, so the click comes ahead of any mute change made by the
    // sound switch.
    TheSoundManager::Play(SOUND::ui_click_next);
    if (&_bu == buMusic.get()) {
        if (MusicManager::Instance) MusicManager::Instance->SetMute(!MusicManager::Instance->Mute());
        Init();
    } else if (&_bu == buSound.get()) {
        if (TheSoundManager::Instance) TheSoundManager::Instance->SetMute(!TheSoundManager::Instance->Mute());
        Init();
    } else if (&_bu == buFullscreen.get()) {
        engine::Application::SetFullscreen(!engine::Application::IsFullscreen());
        // Stores the state the window reports after the request, not the one asked for, so a
        // refused switch is not remembered as done.
        StoreFullscreen(engine::Application::IsFullscreen());
        Init();
    } else if (&_bu == buFacebook.get()) {
        if (info) OpenLink(info->strFacebook);
    } else if (&_bu == buMenu.get()) {
        if (ui) ui->LoadScene(TheUiManager::SCENE::Menu);
    } else if (&_bu == buLikeUs.get()) {
        if (info) OpenLink(info->strLinkLike);
    } else if (&_bu == buReport.get()) {
        if (ui) ui->ReportEmail();
    } else if (&_bu == buAbout.get()) {
        if (ui) ui->ShowPopup(POP_UP::about_us);
    } else if (&_bu == buMoregame.get()) {
        if (info) OpenLink(info->strLinkMoreGame);
    } else if (&_bu == buExit.get()) {
        // Only raises the question; the game quits from the yes button's branch.
        ShowConfirmQuit(true);
    } else if (&_bu == buQuitYes.get()) {
        engine::Application::Quit();
    } else if (&_bu == buReset.get()) {
        ShowConfirmReset(true);
    } else if (&_bu == buResetYes.get()) {
        ResetProgress();
    }
}

void Setting::ResetProgress() {
    // Closed before the data check, so the question goes away even when there is nothing to reset.
    ShowConfirmReset(false);
    if (!TheDataManager::Instance) return;
    TheDataManager::Instance->ResetGame();
    // The stored choices are gone; what plays and shows now follows the defaults they read as.
    if (MusicManager::Instance && MusicManager::Instance->Mute()) MusicManager::Instance->SetMute(false);
    // SetMute is called only when the sound is muted, so a manager already at the default is left
    // alone.
    if (TheSoundManager::Instance && TheSoundManager::Instance->Mute()) TheSoundManager::Instance->SetMute(false);
    // Matches what StoredFullscreen returns when no choice is stored.
    engine::Application::SetFullscreen(false);
    // Comes last, since the switches must be drawn from the states just set.
    Init();
}
