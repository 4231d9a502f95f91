/*
 * Show sets the tint, title and colour for the mode, then raises the band and schedules Hide,
 * which lowers the band but leaves the tint alone.
 */
#include "battle/flow/LevelBanner.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

std::string LevelBanner::Title(std::int32_t level, const std::string& levelName) {
    std::string title = "LEVEL " + std::to_string(level);
    if (!levelName.empty()) title += " \u00b7 " + levelName;
    return title;
}

void LevelBanner::Show(std::int32_t level, const std::string& levelName, TheEnumManager::GAME_MODE mode) {
    const bool nightmare = mode == TheEnumManager::GAME_MODE::nightmare;
    if (objNightmareTint) objNightmareTint->SetActive(nightmare);
    if (txtTitle) {
        txtTitle->text = Title(level, levelName);
        txtTitle->color = nightmare ? colorNightmare : colorCampaign;
    }
    // Without a band there is nothing to time, but the tint and title are already set.
    if (!imaBand) return;
    imaBand->gameObject().SetActive(true);
    // Dropping a pending Hide gives a repeated Show its full fShowSeconds.
    CancelInvoke("Hide");
    Invoke("Hide", fShowSeconds, [this] { Hide(); });
}

void LevelBanner::Hide() {
    if (imaBand) imaBand->gameObject().SetActive(false);
}
