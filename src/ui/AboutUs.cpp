/*
 * Fills the about popup when it starts and answers its buttons afterwards. Start copies the logo,
 * address and contact from the game information, adds the version line, passes the notices to the
 * credits view and wires the buttons. Presses then reach SetButton, which tells the buttons apart
 * by address. An unset widget is skipped on its own, so the rest is still filled.
 */
#include "ui/AboutUs.h"

#include "battle/flow/TheSoundManager.h"
#include "data/TheDataManager.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/CreditsView.h"
#include "ui/PopupButtons.h"
#include "ui/TheUiManager.h"

using SOUND = TheSoundManager::SOUND;

// The line break is followed by a space, so X and Y give "Add: X" and then " Email: Y", set in by
// one space.
std::string AboutUs::ContentText(const std::string& address, const std::string& contact) {
    return "Add: " + address + "\n Email: " + contact;
}

std::string AboutUs::VersionText() {
    return engine::Application::productName() + " " + engine::Application::version();
}

void AboutUs::Start() {
    if (TheDataManager::Instance) {
        const InfoGame& info = TheDataManager::Instance->GAME_INFO;
        if (imaLogo && !info.sprLogoPNG.empty()) imaLogo->sprite = engine::SpriteLibrary::Get(info.sprLogoPNG);
        if (txtContent) txtContent->text = ContentText(info.strAddress, info.strEmailContact);
    }
    if (txtVersion) txtVersion->text = VersionText();
    if (m_Credits) {
        const std::string path = engine::Paths::AssetsDir() + "/" + kNoticesFile;
        const auto notices = engine::ReadWholeFile(path);
        if (!notices) engine::Log::Warning("about: cannot read the notices " + path);
        // Show is called even when the file could not be read: the view then gets an empty text.
        m_Credits->Show(notices ? CreditsView::PlainText(*notices) : std::string());
    }
    WireButtons(*this, {buBack, buLikeUs, buMoregame});
}

void AboutUs::SetButton(engine::Button& _bu) {
    TheUiManager* ui = TheUiManager::Instance;
    if (!ui) return;
    // Handled before the data manager is needed, so the popup can be closed even when there is no
    // game information to take links from.
    if (&_bu == buBack.get()) {
        TheSoundManager::Play(SOUND::ui_click_back);
        ui->HidePopup(TheUiManager::POP_UP::about_us);
        return;
    }
    if (!TheDataManager::Instance) return;
    const InfoGame& info = TheDataManager::Instance->GAME_INFO;
    if (&_bu == buLikeUs.get()) {
        TheSoundManager::Play(SOUND::ui_click_next);
        ui->LoadLink(info.strLinkLike);
    } else if (&_bu == buMoregame.get()) {
        TheSoundManager::Play(SOUND::ui_click_next);
        ui->LoadLink(info.strLinkMoreGame);
    }
}
