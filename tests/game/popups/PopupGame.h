/*
 * Boots the game headless for a popup test and puts the process-wide state back afterwards.
 * Settings text goes to disk first, then a recording launcher is set, the config is loaded and the
 * game installed, and two frames run before the test takes over. Tests fetch a popup's component
 * by its enum value, show it and press its buttons, with one frame run after each step.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../GameTestSupport.h"
#include "TestHost.h"
#include "content/Game.h"
#include "data/TheDataManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/Config.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Button.h"
#include "ui/TheUiManager.h"

/// A headless game as the program starts it, optionally over the settings file a previous run left,
/// with the links it would open recorded instead of opened.
struct PopupGame {
    using POP_UP = TheUiManager::POP_UP;

    TestHost host;
    std::vector<std::string> opened;

    explicit PopupGame(const std::string& settingsText = {}) {
        // Must come before InstallGame, so that the game finds the settings on disk when it
        // starts.
        if (!settingsText.empty()) {
            EXPECT_TRUE(engine::WriteFileAtomically(SettingsPath(), settingsText));
        }
        // The lambda holds this, so the launcher must be reset before the fixture goes away. Only
        // the last argument is kept, and argv must not be empty.
        engine::Application::SetLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
        std::string error;
        engine::Paths::SetAssetsDir(ARCFALL_SOURCE_DIR "/assets");
        LoadShippedConfig();
        EXPECT_TRUE(InstallGame(host.scene(), &error)) << error;
        host.Frames(2);
    }
    ~PopupGame() {
        // These three outlive the fixture and would leak into the next test.
        engine::Application::ResetLauncher();
        engine::Application::SetFullscreen(false);
        engine::Config::Clear();
    }

    std::string SettingsPath() const { return host.dataDir() + "/settings.json"; }
    std::string SettingsText() const { return engine::ReadWholeFile(SettingsPath()).value_or(""); }
    std::string SavePath() const { return host.dataDir() + "/PlayerData.xml"; }

    TheUiManager& ui() { return *TheUiManager::Instance; }
    ThePlayerData& player() { return TheDataManager::Instance->THE_DATA_PLAYER; }
    template <class Popup>
    Popup& popup(POP_UP which) {
        return *ui().LIST_POP_UP[size_t(which)].objPopup->GetComponent<Popup>();
    }
    /// Shows the popup and lets its buttons wire up.
    void Show(POP_UP which) {
        ui().ShowPopup(which);
        host.Frames(1);
    }
    template <class Popup>
    void Press(Popup& owner, const engine::Ref<engine::Button>& button) {
        ASSERT_TRUE(button);
        // Goes straight to the popup's SetButton, with no pointer and no raycast involved.
        owner.SetButton(*button);
        host.Frames(1);
    }
};
