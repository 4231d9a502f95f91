/*
 * Builds the widgets of four menu popups and hands them to the component that runs each one. Every
 * builder makes a titled window inside the popup object, adds the component to the popup itself,
 * and then fills the component's references with the texts and buttons it creates. No click
 * handlers are attached here, so behaviour belongs to those components. The settings popup also
 * gets two hidden questions, for erasing progress and for quitting, built last so that they lie
 * over its other contents.
 */
#include "content/MenuPopups.h"

#include "content/BattlePopups.h"
#include "content/Palette.h"
#include "content/UiFactory.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectMask2D.h"
#include "ui/AboutUs.h"
#include "ui/CreditsView.h"
#include "ui/Note.h"
#include "ui/Rate.h"
#include "ui/Setting.h"

using engine::GameObject;
using engine::Scene;
using engine::TextAnchor;
using engine::Vec2;

namespace {

// Offsets are measured from the anchor with y pointing up: parts hung from the top take a negative
// y, parts standing on the bottom a positive one.
constexpr Vec2 kTop{0.5f, 1.0f};
constexpr Vec2 kBottom{0.5f, 0.0f};
constexpr Vec2 kActionSize{340, 120};
constexpr const char* kGreen = "sprites/ui/button_green.svg";
constexpr const char* kBlue = "sprites/ui/button_blue.svg";
constexpr const char* kRed = "sprites/ui/button_red.svg";

engine::Button& CloseButton(Scene& scene, GameObject& window, Vec2 windowSize) {
    return UiFactory::CloseButton(scene, window, windowSize, "Back");
}

// The label starts empty; its words are left to the component that receives it.
engine::Text& Body(Scene& scene, GameObject& window, const char* name, const UiFactory::Place& place, int fontSize) {
    return UiFactory::Label(scene, window, name, place, "", fontSize, TextAnchor::MiddleCenter, Palette::ink);
}

/// A question over the settings that guards an action there: a dimmed cover, a window with the
/// question, and the answers (the safe one on the left).
struct Question {
    // These are references to objects living in the scene. The struct only carries them from the
    // builder to Setting and can be dropped afterwards.
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Button> no;
    engine::Ref<engine::Button> yes;
};

// Builds one question and returns its parts. The window is a child of the cover, so switching the
// panel on or off shows or hides the whole question.
Question BuildQuestion(Scene& scene, GameObject& popup, const char* name, const char* title, const char* noCaption,
                       const char* yesCaption) {
    GameObject& panel = UiFactory::Filling(scene, popup, name);
    // The half-transparent black fills the popup and remains a raycast target, so presses beside
    // the question do not reach the settings beneath.
    panel.AddComponent<engine::Image>().color = engine::Color{0.0f, 0.0f, 0.0f, 0.5f};
    GameObject& window = PopupWindow(scene, panel, {1100, 560}, title);
    Question question;
    question.text = Body(scene, window, "Question", {kTop, {0, -160}, {1000, 210}}, 50);
    // Centres 420 units apart with buttons 340 wide leave a gap of 80 between the two answers.
    question.no = UiFactory::Button(scene, window, "No", {kBottom, {-210, 60}, kActionSize}, kGreen, noCaption, 48);
    question.yes = UiFactory::Button(scene, window, "Yes", {kBottom, {210, 60}, kActionSize}, kRed, yesCaption, 48);
    question.panel = panel;
    // The question starts hidden, and it is switched off only after all its parts exist.
    panel.SetActive(false);
    return question;
}

// Gives Setting the parts of both questions. Each has its own panel, text and answers, so the
// fields must be paired with care: crossing the two would put the erase answer under the quit
// question.
void BuildConfirmations(Scene& scene, GameObject& popup, Setting& setting) {
    const Question reset = BuildQuestion(scene, popup, "ConfirmReset", "RESET PROGRESS", "CANCEL", "ERASE");
    setting.objConfirmReset = reset.panel;
    setting.txtConfirmReset = reset.text;
    setting.buResetNo = reset.no;
    setting.buResetYes = reset.yes;
    const Question quit = BuildQuestion(scene, popup, "ConfirmQuit", "QUIT", "STAY", "QUIT");
    setting.objConfirmQuit = quit.panel;
    setting.txtConfirmQuit = quit.text;
    setting.buQuitNo = quit.no;
    setting.buQuitYes = quit.yes;
}

}  // namespace

void BuildNotePopup(Scene& scene, GameObject& popup) {
    const Vec2 size{900, 600};
    GameObject& window = PopupWindow(scene, popup, size, "NOTICE");
    // The component sits on the popup rather than on the window, as in the other builders here.
    auto& note = popup.AddComponent<Note>();
    note.txtContent = Body(scene, window, "Content", {kTop, {0, -170}, {780, 230}}, 52);
    // The notice has two buttons, the corner close button and OK, each bound to its own field.
    note.buBack = CloseButton(scene, window, size);
    note.buDone = UiFactory::Button(scene, window, "Done", {kBottom, {0, 60}, kActionSize}, kGreen, "OK", 52);
}

void BuildSettingPopup(Scene& scene, GameObject& popup) {
    const Vec2 size{1400, 880};
    GameObject& window = PopupWindow(scene, popup, size, "SETTINGS");
    auto& setting = popup.AddComponent<Setting>();
    setting.m_ColorOfAudioText = engine::Color::white();
    setting.buBack = CloseButton(scene, window, size);
    // Three columns: the switches, then the links, then the mail, about and the reset.
    const auto cell = [&](const char* name, int column, int row, const char* sprite, const char* caption) {
        // The column picks x and the row picks y: columns 0, 1 and 2 stand at -420, 0 and 420, and
        // rows 0, 1 and 2 at -200, -350 and -500. RESET PROGRESS, at column 2 and row 2, lands at
        // (420, -500). Buttons of 390 by 118 leave gaps of 30 across and 32 down; a larger button
        // needs a larger step.
        const Vec2 at{float(column - 1) * 420.0f, -200.0f - float(row) * 150.0f};
        return engine::Ref<engine::Button>(
            UiFactory::Button(scene, window, name, {kTop, at, {390, 118}}, sprite, caption, 38));
    };
    setting.buMusic = cell("Music", 0, 0, kBlue, "MUSIC ON");
    setting.buSound = cell("Sound", 1, 0, kBlue, "SOUND ON");
    setting.buFullscreen = cell("Fullscreen", 2, 0, kBlue, "FULLSCREEN OFF");
    setting.buFacebook = cell("Facebook", 0, 1, kGreen, "FACEBOOK");
    setting.buLikeUs = cell("LikeUs", 1, 1, kGreen, "LIKE US");
    setting.buMoregame = cell("Moregame", 2, 1, kGreen, "MORE GAMES");
    setting.buReport = cell("Report", 0, 2, kBlue, "REPORT A PROBLEM");
    setting.buAbout = cell("About", 1, 2, kBlue, "ABOUT US");
    setting.buReset = cell("Reset", 2, 2, kRed, "RESET PROGRESS");
    setting.buMenu = UiFactory::Button(scene, window, "Menu", {kBottom, {-220, 70}, kActionSize}, kBlue, "MENU", 48);
    setting.buExit = UiFactory::Button(scene, window, "Exit", {kBottom, {220, 70}, kActionSize}, kRed, "QUIT", 48);
    // This must stay last: later children are drawn over earlier ones, and the covers have to lie
    // above every button of the window.
    BuildConfirmations(scene, popup, setting);
}

// This builder adds no close button, only the two answers. They are 380 wide rather than the usual
// 340, and centres 440 apart leave 60 between them.
void BuildRatePopup(Scene& scene, GameObject& popup) {
    GameObject& window = PopupWindow(scene, popup, {1000, 600}, "RATE US");
    auto& rate = popup.AddComponent<Rate>();
    rate.txtContent = Body(scene, window, "Content", {kTop, {0, -170}, {880, 230}}, 54);
    rate.buNot = UiFactory::Button(scene, window, "Not", {kBottom, {-220, 60}, {380, 120}}, kBlue, "NO REALLY", 44);
    rate.buYes = UiFactory::Button(scene, window, "Yes", {kBottom, {220, 60}, {380, 120}}, kGreen, "YES", 44);
}

void BuildAboutUsPopup(Scene& scene, GameObject& popup) {
    // Who makes the game on the left, the credits and notices scrolling on the right.
    const Vec2 size{1500, 900};
    GameObject& window = PopupWindow(scene, popup, size, "ABOUT US");
    auto& about = popup.AddComponent<AboutUs>();
    about.buBack = CloseButton(scene, window, size);
    constexpr Vec2 kTopLeft{0, 1};
    auto& logo = UiFactory::Picture(scene, window, "Logo", {kTopLeft, {90, -170}, {480, 160}}, "");
    // The logo keeps its proportions inside the 480 by 160 box instead of being stretched to fill
    // it.
    logo.preserveAspect = true;
    about.imaLogo = logo;
    about.txtContent = Body(scene, window, "Content", {kTopLeft, {70, -350}, {520, 130}}, 34);
    about.txtVersion = Body(scene, window, "Version", {kTopLeft, {70, -490}, {520, 60}}, 32);

    // One height serves the visible frame, the scrolling component and the text's starting size.
    // Change it here only, or the scrolling will no longer agree with what is shown.
    constexpr float kViewHeight = 520;
    GameObject& view = UiFactory::Picture(scene, window, "Credits", {{1, 1}, {-70, -160}, {780, kViewHeight}}, "",
                                          engine::Color{1, 1, 1, 0.35f}).gameObject();
    // The mask clips the view's children to its rectangle, which hides the credits text that runs
    // past the frame.
    view.AddComponent<engine::RectMask2D>();
    auto& credits = view.AddComponent<CreditsView>();
    credits.fViewHeight = kViewHeight;
    // The text is a child of the masked view and hangs from its top, so reading starts at the
    // first line. At 740 wide in a view of 780, it leaves 20 units free on each side.
    credits.txtCredits = UiFactory::Label(scene, view, "Text", {kTop, {0, 0}, {740, kViewHeight}}, "", 26, TextAnchor::UpperLeft, Palette::ink);
    // The scroll buttons belong to the window, not to the view, since the mask would cut them off
    // in the left column.
    credits.buUp = UiFactory::Button(scene, window, "CreditsUp", {kTopLeft, {110, -580}, {200, 90}}, kBlue, "UP", 40);
    credits.buDown = UiFactory::Button(scene, window, "CreditsDown", {kTopLeft, {350, -580}, {200, 90}}, kBlue, "DOWN", 40);
    // The popup component also receives the credits component, which already holds its text and
    // both scroll buttons by this point.
    about.m_Credits = credits;
    about.buLikeUs = UiFactory::Button(scene, window, "LikeUs", {kBottom, {-220, 60}, kActionSize}, kGreen, "LIKE US", 44);
    about.buMoregame = UiFactory::Button(scene, window, "Moregame", {kBottom, {220, 60}, kActionSize}, kBlue, "MORE GAMES", 44);
}
