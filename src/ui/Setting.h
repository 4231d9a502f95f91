#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Color.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

/// The settings popup: music and sound switches, full screen, the game's links, the problem-report
/// mail, about, back to the menu, and quitting and erasing all progress, each behind a question. Every switch
/// is stored in the settings at once and holds across restarts.
class Setting : public engine::Component {
public:
    static constexpr const char* kConfirmResetText = "Erase all progress? This cannot be undone.";
    /// Asked before QUIT leaves, as Esc at the menu asks.
    static constexpr const char* kConfirmQuitText = "Quit the game?";

    engine::Ref<engine::Button> buBack;
    engine::Ref<engine::Button> buMenu;
    engine::Ref<engine::Button> buMusic;
    engine::Ref<engine::Button> buSound;
    engine::Ref<engine::Button> buFullscreen;
    engine::Ref<engine::Button> buFacebook;
    engine::Ref<engine::Button> buLikeUs;
    engine::Ref<engine::Button> buReport;
    engine::Ref<engine::Button> buAbout;
    engine::Ref<engine::Button> buMoregame;
    engine::Ref<engine::Button> buExit;
    /// Opens the confirmation; only its yes erases anything.
    engine::Ref<engine::Button> buReset;
    /// The confirmation panel over the settings, with its question and answers.
    engine::Ref<engine::GameObject> objConfirmReset;
    engine::Ref<engine::Text> txtConfirmReset;
    engine::Ref<engine::Button> buResetYes;
    engine::Ref<engine::Button> buResetNo;
    /// The question QUIT opens over the settings; only its yes quits.
    engine::Ref<engine::GameObject> objConfirmQuit;
    engine::Ref<engine::Text> txtConfirmQuit;
    engine::Ref<engine::Button> buQuitYes;
    engine::Ref<engine::Button> buQuitNo;
    /// The label colour of a switch that is on.
    engine::Color m_ColorOfAudioText = engine::Color::white();

    /// Switches full screen as the stored setting says; the program does this once at start.
    static void ApplyStoredFullscreen();

    /// Shows each switch as it is now.
    void Init();
    void SetButton(engine::Button& _bu);

    void Start() override;
    void OnEnable() override;

private:
    /// Erases the save and every setting, puts the switches back to their defaults and returns to
    /// the menu with a fresh record.
    void ResetProgress();
    void ShowConfirmReset(bool show);
    void ShowConfirmQuit(bool show);
};
