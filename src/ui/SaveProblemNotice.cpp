/*
 * Checks every frame for a save failure not yet told and passes it to the notice popup.
 */
#include "ui/SaveProblemNotice.h"

#include "engine/platform/SaveProblem.h"
#include "ui/Note.h"
#include "ui/TheUiManager.h"

void SaveProblemNotice::Update() {
    TheUiManager* ui = TheUiManager::Instance;
    if (!ui || ui->isLoadingScene() || ui->isShowing(TheUiManager::POP_UP::note)) return;
    // Asked for only once the notice can be shown, so a busy frame leaves the reason for later.
    const auto reason = engine::SaveProblem::TakeUntold();
    if (!reason) return;
    Note::SetSaveProblem(*reason);
    ui->ShowPopup(TheUiManager::POP_UP::note);
}
