#pragma once
#include <gtest/gtest.h>

#include "../GameTestSupport.h"
#include "TestHost.h"
#include "content/Game.h"
#include "engine/platform/Config.h"
#include "engine/platform/Paths.h"
#include "ui/TheUiManager.h"

/// A headless game as the program starts it: configuration, the long-lived objects, and, once
/// asked, the battle scene after its first frames.
struct GameInstall {
    TestHost host;

    GameInstall() {
        std::string error;
        engine::Paths::SetAssetsDir(ARCFALL_SOURCE_DIR "/assets");
        LoadShippedConfig();
        EXPECT_TRUE(InstallGame(host.scene(), &error)) << error;
    }
    ~GameInstall() { engine::Config::Clear(); }

    /// The battle at the saved level; the first level's tutorial is closed, as a player would.
    void EnterBattle() {
        host.scene().LoadScene("Gameplay");
        host.Frames(2);
        if (TheUiManager::Instance && TheUiManager::Instance->isShowing(TheUiManager::POP_UP::tutorial)) {
            TheUiManager::Instance->HidePopup(TheUiManager::POP_UP::tutorial);
        }
    }
};
