#include "data/TheDataManager.h"

#include <cassert>
#include <filesystem>

#include "data/PlayerDataSerializer.h"
#include "data/StoredNames.h"
#include "data/TheEncryptionManager.h"
#include "data/TheWeaponManager.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"
#include "ui/TheUiManager.h"

using engine::Log;

TheDataManager::TheDataManager(Def def)
    : eMode(def.eMode),
      GAME_INFO(std::move(def.GAME_INFO)),
      TOTAL_LEVEL_IN_GAME(def.TOTAL_LEVEL_IN_GAME),
      m_IapMananger(std::move(def.m_IapMananger)),
      prefabTUTORIAL_SYSTEM(std::move(def.prefabTUTORIAL_SYSTEM)) {}

void TheDataManager::Awake() {
    if (Instance && Instance != this) {
        m_isDuplicate = true;
        Log::Warning("a second data root on '" + gameObject().name + "' destroys itself; the first one keeps the player record");
        scene().Destroy(gameObject());
        return;
    }
    Instance = this;
    scene().DontDestroyOnLoad(gameObject());
    Init();
}

void TheDataManager::OnDestroy() {
    if (m_isDuplicate || Instance != this) return;
    SaveDataPlayer();
    Instance = nullptr;
}

ThePlayerData& TheDataManager::PlayerRecord() {
    assert(Instance && "create the data root (TheDataManager) before anything reads the player record");
    if (Instance) return Instance->THE_DATA_PLAYER;
    static ThePlayerData detached;
    detached = ThePlayerData();
    return detached;
}

bool TheDataManager::SaveCurrent() {
    assert(Instance && "create the data root (TheDataManager) before anything saves the player record");
    return Instance && Instance->SaveDataPlayer();
}

void TheDataManager::Init() {
    THE_DATA_PLAYER = ThePlayerData();
    PATH_OF_PLAYER_DATA_XML = engine::Paths::DataDir() + "/" + StoredNames::kSaveFile;
    LoadDataPlayer();
}

void TheDataManager::LoadDataPlayer() {
    if (engine::PlayerPrefs::GetInt(StoredNames::kFirstTime, 0) == 0) {
        engine::PlayerPrefs::SetInt(StoredNames::kFirstTime, 1);
        engine::PlayerPrefs::Save();
        KeepLeftOverSave();
    }
    Log::Info(PATH_OF_PLAYER_DATA_XML);
    THE_DATA_PLAYER = ThePlayerData();
    if (!engine::FileExists(PATH_OF_PLAYER_DATA_XML)) {
        SaveDataPlayer();
        return;
    }
    std::string error;
    if (auto record = DeserialzerPlayerData(&error)) {
        THE_DATA_PLAYER = std::move(*record);
    } else if (!error.empty()) {
        KeepDamagedSave(error);
    }
}

std::optional<ThePlayerData> TheDataManager::DeserialzerPlayerData(std::string* error) const {
    if (!engine::FileExists(PATH_OF_PLAYER_DATA_XML)) {
        Log::Info("SERIALZER: NO FILE EXITS");
        return std::nullopt;
    }
    const auto text = engine::ReadWholeFile(PATH_OF_PLAYER_DATA_XML);
    if (!text) {
        *error = "the file cannot be read";
        return std::nullopt;
    }
    const auto xml = TheEncryptionManager::DecryptData(*text, error);
    if (!xml) return std::nullopt;
    auto record = PlayerDataSerializer::FromXml(*xml, error);
    if (!record) return std::nullopt;
    Log::Info("SERIALZER: GET PLAYER DATA DONE!");
    return record;
}

bool TheDataManager::SaveDataPlayer() {
    if (PATH_OF_PLAYER_DATA_XML.empty()) return false;
    std::string error;
    try {
        const auto xml = PlayerDataSerializer::ToXml(THE_DATA_PLAYER, &error);
        const auto text = xml ? TheEncryptionManager::EncryptData(*xml, &error) : std::nullopt;
        if (text && engine::WriteFileAtomically(PATH_OF_PLAYER_DATA_XML, *text, &error)) {
            Log::Info("SERIALZER: SAVE DONE!!!!");
            return true;
        }
    } catch (const std::exception& e) {
        error = e.what();
    }
    Log::Error("SERIALZER: SAVE FAILED, " + PATH_OF_PLAYER_DATA_XML + " keeps its previous content: " + error);
    return false;
}

void TheDataManager::ResetGame() {
    // Credited store transactions outlive a reset, or an old purchase could pay out again.
    const std::string credited = engine::PlayerPrefs::GetString(StoredNames::kProcessedTransactions);
    engine::PlayerPrefs::DeleteAll();
    if (!credited.empty()) engine::PlayerPrefs::SetString(StoredNames::kProcessedTransactions, credited);
    std::error_code ignored;
    std::filesystem::remove(PATH_OF_PLAYER_DATA_XML, ignored);
    Init();
    // The catalog gives default support stock only at start, and the fresh record has none.
    if (TheWeaponManager::Instance) {
        for (TheWeaponManager::Support& support : TheWeaponManager::Instance->LIST_SUPPORT) support.Init();
    }
    // Through the popup manager, so the change runs behind the loading overlay and a second request
    // while it runs is dropped.
    if (TheUiManager::Instance) {
        TheUiManager::Instance->LoadScene(TheUiManager::SCENE::Menu);
    } else {
        scene().LoadScene("Menu");
    }
}

void TheDataManager::KeepLeftOverSave() const {
    const std::string& path = PATH_OF_PLAYER_DATA_XML;
    if (!engine::FileExists(path)) return;
    const std::string aside = path + ".old";
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        Log::Error("SERIALZER: first launch found " + path + " and could not move it to " + aside + ": " + ec.message());
        return;
    }
    Log::Warning("SERIALZER: first launch found a save file; kept it as " + aside + " and started a fresh record");
}

void TheDataManager::KeepDamagedSave(const std::string& why) const {
    const std::string& path = PATH_OF_PLAYER_DATA_XML;
    const std::string aside = path + ".damaged";
    std::string error;
    if (engine::CopyFileReplacing(path, aside, &error)) {
        Log::Error("SERIALZER: cannot read " + path + " (" + why + "); kept a copy as " + aside + " and started a fresh record");
    } else {
        Log::Error("SERIALZER: cannot read " + path + " (" + why + ") and could not keep a copy: " + error);
    }
}
