/*
 * Walks the player through a short dialogue whose current stage decides both the wording and what
 * the yes button does. Enabling the popup resets the stage and redraws it. Yes on the first
 * question only moves the stage on and redraws, while yes on a later stage opens something outside
 * the game and closes the popup. The other button closes it at any stage.
 */
#include "ui/Rate.h"

#include "battle/flow/TheSoundManager.h"
#include "data/TheDataManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/TheUiManager.h"

using SOUND = TheSoundManager::SOUND;

namespace {

struct StageText {
    const char* question;
    const char* yes;
    const char* no;
};

StageText TextOf(Rate::TYLE stage) {
    switch (stage) {
        case Rate::TYLE::EnjoyingThisGame: return {"Enjoying this game?", "YES", "NO REALLY"};
        case Rate::TYLE::WouldYouMindGivingUsSomeFeedback:
            return {"Would you mind giving us some feedback?", "OK, SURE", "NO, THANKS"};
        case Rate::TYLE::HowAboutARating: return {"How about a rating on store, then?", "OK, SURE", "NO, THANKS"};
    }
    // Reached only by a value outside the enum; empty strings keep the captions valid pointers.
    return {"", "", ""};
}

void SetCaption(const engine::Ref<engine::Button>& button, const char* caption) {
    if (!button) return;
    if (auto* label = button->gameObject().GetComponentInChildren<engine::Text>(true)) label->text = caption;
}

}  // namespace

void Rate::Start() {
    // The listeners hold a checked handle instead of a bare this, so a click arriving after the
    // component is gone does nothing.
    engine::Ref<Rate> self(*this);
    if (buYes) buYes->onClick.AddListener([self] {
        if (self) self->ButtonYes();
    });
    if (buNot) buNot->onClick.AddListener([self] {
        if (self) self->ButtonNot();
    });
}

void Rate::OnEnable() {
    eTyle = TYLE::EnjoyingThisGame;
    ShowText();
}

// Reads eTyle, so it has to be called after each stage change or the old question stays on screen.
void Rate::ShowText() {
    const StageText text = TextOf(eTyle);
    if (txtContent) txtContent->text = text.question;
    SetCaption(buYes, text.yes);
    SetCaption(buNot, text.no);
}

void Rate::ButtonYes() {
    TheSoundManager::Play(SOUND::ui_click_next);
    TheUiManager* ui = TheUiManager::Instance;
    switch (eTyle) {
        case TYLE::EnjoyingThisGame:
            eTyle = TYLE::HowAboutARating;
            ShowText();
            // Returns instead of breaking, which skips Close and keeps the popup up for the next
            // question.
            return;
        case TYLE::HowAboutARating:
            if (ui && TheDataManager::Instance) ui->LoadLink(TheDataManager::Instance->GAME_INFO.strLinkLike);
            break;
        case TYLE::WouldYouMindGivingUsSomeFeedback:
            if (ui) ui->ReportEmail();
            break;
    }
    // Reached even when a manager was missing and nothing could be opened, so the player is never
    // stuck here.
    Close();
}

void Rate::ButtonNot() {
    TheSoundManager::Play(SOUND::ui_click_back);
    Close();
}

void Rate::Close() {
    if (TheUiManager::Instance) TheUiManager::Instance->HidePopup(TheUiManager::POP_UP::rate);
}
