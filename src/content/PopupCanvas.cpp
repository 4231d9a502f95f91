/*
 * Builds one root object that holds the canvas, the popup manager and the save notice, then hangs
 * a hidden panel under it for each popup value. A panel goes through fixed steps: dark backdrop,
 * content from the builder matching its value, deactivation, then an entry in the manager's list
 * that pairs the value with the panel. The finished root is handed back to the scene's build call.
 */
#include "content/PopupCanvas.h"

#include <string>

#include "content/BattlePopups.h"
#include "content/MenuPopups.h"
#include "content/ShopPopups.h"
#include "content/UiFactory.h"
#include "content/WalletPopup.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "ui/SaveProblemNotice.h"
#include "ui/TheUiManager.h"

namespace {

using POP_UP = TheUiManager::POP_UP;

/// Fills a popup with its own content; popups whose behaviour is not part of the game yet keep
/// only their backdrop.
void BuildPopupContent(engine::Scene& scene, POP_UP popup, engine::GameObject& panel) {
    switch (popup) {
        case POP_UP::victory: BuildVictoryPopup(scene, panel); break;
        case POP_UP::gameover: BuildGameoverPopup(scene, panel); break;
        case POP_UP::pause: BuildPausePopup(scene, panel); break;
        case POP_UP::tutorial: BuildTutorialPopup(scene, panel); break;
        case POP_UP::loading: BuildLoadingOverlay(scene, panel); break;
        case POP_UP::note: BuildNotePopup(scene, panel); break;
        case POP_UP::setting: BuildSettingPopup(scene, panel); break;
        case POP_UP::rate: BuildRatePopup(scene, panel); break;
        case POP_UP::about_us: BuildAboutUsPopup(scene, panel); break;
        case POP_UP::shop: BuildShopPopup(scene, panel); break;
        case POP_UP::video_reward: BuildVideoRewardPopup(scene, panel); break;
        case POP_UP::connect_wallet: BuildWalletPopup(scene, panel); break;
        default: break;
    }
}

}  // namespace

void CreatePopupManager(engine::Scene& scene) {
    scene.Build([](engine::Scene& s) -> engine::GameObject& {
        engine::GameObject& root = s.CreateObject("TheUiManager");
        auto& canvas = root.AddComponent<engine::Canvas>();
        auto& manager = root.AddComponent<TheUiManager>();
        manager.m_CanvasOfPopup = canvas;
        root.AddComponent<SaveProblemNotice>();
        // The index is cast straight to the enum, so the popup values must run from 0 to
        // kPopupCount - 1 without gaps; a value outside that range would get no panel and no list
        // entry.
        for (int i = 0; i < TheUiManager::kPopupCount; ++i) {
            const auto popup = TheUiManager::POP_UP(i);
            engine::GameObject& panel = UiFactory::Filling(s, root, std::string(TheUiManager::NameOf(popup)));
            // The dimmed backdrop is what makes an open popup take the presses meant for the battle.
            panel.AddComponent<engine::Image>().color = engine::Color{0.0f, 0.0f, 0.0f, 0.55f};
            BuildPopupContent(s, popup, panel);
            // Switched off once its content is in place, so every popup starts closed, including
            // one that has only its backdrop.
            panel.SetActive(false);
            manager.LIST_POP_UP.push_back({popup, engine::Ref<engine::GameObject>(panel)});
        }
        return root;
    });
}
