#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "../GameTestSupport.h"
#include "TestHost.h"
#include "content/Game.h"
#include "data/TheDataManager.h"
#include "engine/core/Scene.h"
#include "engine/platform/Config.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "monetization/HouseRewardedCard.h"
#include "monetization/SandboxPurchaseDialog.h"
#include "ui/Note.h"
#include "ui/TheUiManager.h"

/// The installed game with its store and advert stand-ins, configured by the shipped config.json
/// plus the given settings (for example another provider).
struct MonetizedGame {
    /// Settings that override the shipped configuration ({"storeProvider", "none"}).
    using Settings = std::map<std::string, std::string>;
    /// Files of the data folder by name ("settings.json", "PlayerData.xml"), as a run left them.
    using DataFiles = std::map<std::string, std::string>;

    TestHost host;

    explicit MonetizedGame(const Settings& settings = {},
                           TheDataManager::MODE mode = TheDataManager::MODE::Release, const DataFiles& files = {}) {
        for (const auto& [name, text] : files) EXPECT_TRUE(engine::WriteFileAtomically(host.dataDir() + "/" + name, text));
        std::string error;
        engine::Paths::SetAssetsDir(ARCFALL_SOURCE_DIR "/assets");
        LoadShippedConfig();
        engine::Config::Override("buildMode", mode == TheDataManager::MODE::Debug ? "Debug" : "Release");
        for (const auto& [key, value] : settings) engine::Config::Override(key, value);
        EXPECT_TRUE(InstallGame(host.scene(), &error)) << error;
    }
    ~MonetizedGame() { engine::Config::Clear(); }

    /// What a restart would find of this run.
    DataFiles Files() const {
        DataFiles files;
        for (const char* name : {"settings.json", "PlayerData.xml"}) {
            files[name] = engine::ReadWholeFile(host.dataDir() + "/" + name).value_or("");
        }
        return files;
    }

    /// Past the store's start and the adverts' set-up (1 s after creation).
    void StartUp() { host.Seconds(1.2); }

    /// The battle at the saved level; the first level's tutorial is closed, as a player would.
    void EnterBattle() {
        host.scene().LoadScene("Gameplay");
        host.Frames(2);
        if (Ui().isShowing(TheUiManager::POP_UP::tutorial)) Ui().HidePopup(TheUiManager::POP_UP::tutorial);
    }

    /// Coins in the save file, as the next run would find them.
    std::int32_t SavedCoins() const {
        std::string error;
        const auto record = ReadSavedRecord(host.dataDir() + "/PlayerData.xml", &error);
        EXPECT_TRUE(record) << error;
        return record ? record->iCoin : -1;
    }

    static TheUiManager& Ui() { return *TheUiManager::Instance; }
    static ThePlayerData& Player() { return TheDataManager::Instance->THE_DATA_PLAYER; }
    template <class T>
    static T& PopupOf(TheUiManager::POP_UP popup) {
        return *Ui().LIST_POP_UP[size_t(popup)].objPopup->GetComponent<T>();
    }

    SandboxPurchaseDialog& Dialog() { return *Overlay().GetComponentInChildren<SandboxPurchaseDialog>(true); }
    HouseRewardedCard& Card() { return *Overlay().GetComponentInChildren<HouseRewardedCard>(true); }

    /// Sits through the house card and the half second before its notice opens.
    void WatchCardToTheEnd() {
        EXPECT_TRUE(Card().isOpen());
        host.Seconds(Card().iWatchSeconds + 0.7);
        EXPECT_FALSE(Card().isOpen());
    }
    /// Confirms the notice that is showing (its buttons work from the frame after it opened).
    void PressNoteOk() {
        host.Frames(1);
        ASSERT_TRUE(Ui().isShowing(TheUiManager::POP_UP::note));
        Note::Instance->buDone->onClick.Invoke();
        host.Frames(1);
    }

private:
    engine::GameObject& Overlay() { return *host.scene().Find("PlatformOverlay"); }
};
