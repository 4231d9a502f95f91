/*
 * Owns the player record and decides when its file is loaded, saved or left alone. Awake makes the
 * first instance the shared one and calls Init, which resets the state and loads; later saves go
 * through SaveDataPlayer, which turns the record into encrypted XML and writes it. Loading and
 * saving share m_untouchable: while it holds a reason, saves return false. A failed write sets
 * m_failedAt, from which Update times the next attempt.
 */
#include "data/TheDataManager.h"

#include <cassert>
#include <filesystem>
#include <utility>

#include "data/PlayerDataSerializer.h"
#include "data/StoredNames.h"
#include "data/TheEncryptionManager.h"
#include "data/TheWeaponManager.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SaveProblem.h"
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
        // Tells OnDestroy that this object never loaded a record, so it neither saves nor clears
        // Instance.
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
    // Reached only where assert is compiled out. Being static keeps the reference valid; the reset
    // on each call drops changes made through an earlier one.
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
    // Cleared before loading, because a reason left standing would stop LoadDataPlayer early and
    // block saves.
    m_untouchable.clear();
    m_lastFailure.clear();
    m_failedAt.reset();
    LoadDataPlayer();
}

namespace {

/// The stored integer, or none when the key is absent or holds another type.
std::optional<int> StoredInt(const char* key) {
    // An absent key answers 0 here and 1 to the second call; a stored 5 answers 5 to both.
    const int value = engine::PlayerPrefs::GetInt(key, 0);
    // Two different fallbacks agree only when the stored value is an integer.
    if (value != engine::PlayerPrefs::GetInt(key, 1)) return std::nullopt;
    return value;
}

}  // namespace

bool TheDataManager::IsFirstLaunch() {
    using FileState = engine::PlayerPrefs::FileState;
    const FileState settings = engine::PlayerPrefs::LoadedFileState();
    // Settings that could not be read say nothing about earlier launches. Answering true would
    // make LoadDataPlayer move an existing player's save aside.
    if (settings == FileState::Damaged || settings == FileState::Unreadable) return false;
    if (!engine::PlayerPrefs::HasKey(StoredNames::kFirstTime)) return true;
    const std::optional<int> flag = StoredInt(StoredNames::kFirstTime);
    if (!flag) Log::Warning(std::string("SERIALZER: the stored setting ") + StoredNames::kFirstTime + " is not a number; not taken as a first launch");
    // An empty optional does not equal 0, so a value of another type gives false, just as a stored
    // 1 does.
    return flag == 0;
}

void TheDataManager::LoadDataPlayer() {
    // Must be asked before the flag is set below, which would turn the answer to false.
    const bool firstLaunch = IsFirstLaunch();
    // Set whenever it is not already, so that a flag lost with a damaged settings file is not taken
    // for a first launch next time.
    if (StoredInt(StoredNames::kFirstTime) != 1) {
        engine::PlayerPrefs::SetInt(StoredNames::kFirstTime, 1);
        engine::PlayerPrefs::Save();
    }
    if (firstLaunch) KeepLeftOverSave();
    Log::Info(PATH_OF_PLAYER_DATA_XML);
    THE_DATA_PLAYER = ThePlayerData();
    // Set when a left-over save could not be moved aside; that file is then not read, and play
    // starts from the fresh record.
    if (!m_untouchable.empty()) return;
    const engine::FileRead file = engine::ReadFile(PATH_OF_PLAYER_DATA_XML, kMaxSaveFileBytes);
    if (file.status == engine::ReadStatus::Missing) {
        // Also reached after a left-over save was moved away: the fresh record gets its file at
        // once.
        SaveDataPlayer();
        return;
    }
    if (file.status == engine::ReadStatus::Unreadable) {
        KeepFileUntouched(std::string(StoredNames::kSaveFile) + " cannot be read (" + file.error + ")");
        return;
    }
    std::string error;
    if (auto record = DeserialzerPlayerData(file.content, &error)) {
        THE_DATA_PLAYER = std::move(*record);
    } else {
        KeepDamagedSave(file.content, error);
    }
}

std::optional<ThePlayerData> TheDataManager::DeserialzerPlayerData(const std::string& text, std::string* error) const {
    const auto xml = TheEncryptionManager::DecryptData(text, error);
    if (!xml) return std::nullopt;
    auto record = PlayerDataSerializer::FromXml(*xml, error);
    if (!record) return std::nullopt;
    Log::Info("SERIALZER: GET PLAYER DATA DONE!");
    return record;
}

bool TheDataManager::SaveDataPlayer() {
    // The path is empty until Init has run, so an earlier save has nowhere to go.
    if (PATH_OF_PLAYER_DATA_XML.empty()) return false;
    if (!m_untouchable.empty()) return false;
    std::string error;
    try {
        const auto xml = PlayerDataSerializer::ToXml(THE_DATA_PLAYER, &error);
        const auto text = xml ? TheEncryptionManager::EncryptData(*xml, &error) : std::nullopt;
        // Each step runs only when the one before gave a result, so error holds the message of the
        // step that failed.
        if (text && engine::WriteFileAtomically(PATH_OF_PLAYER_DATA_XML, *text, &error)) {
            Log::Info("SERIALZER: SAVE DONE!!!!");
            // The exchange also empties the stored reason, so the same failure is logged anew if
            // it returns.
            if (!m_lastFailure.empty()) Log::Info("SERIALZER: saved again after: " + std::exchange(m_lastFailure, std::string()));
            m_failedAt.reset();
            return true;
        }
    } catch (const std::exception& e) {
        error = e.what();
    }
    return FailSave(error);
}

bool TheDataManager::FailSave(const std::string& reason) {
    // Restarted by each failure, so the retry waits from the latest one. Unscaled time keeps
    // running while game time is paused.
    m_failedAt = engine::Time::unscaledTime();
    // Once per reason: a folder that refuses every write must not fill the log one save at a time.
    if (reason != m_lastFailure) {
        Log::Error("SERIALZER: SAVE FAILED, " + PATH_OF_PLAYER_DATA_XML + " keeps its previous content: " + reason);
        m_lastFailure = reason;
    }
    engine::SaveProblem::Report(std::string(StoredNames::kSaveFile) + " cannot be written (" + reason + ")");
    return false;
}

void TheDataManager::Update() {
    if (m_failedAt && engine::Time::unscaledTime() - *m_failedAt >= kSaveRetrySeconds) SaveDataPlayer();
}

void TheDataManager::ResetGame() {
    // Credited store transactions outlive a reset, or an old purchase could pay out again.
    const std::string credited = engine::PlayerPrefs::GetString(StoredNames::kProcessedTransactions);
    engine::PlayerPrefs::DeleteAll();
    if (!credited.empty()) engine::PlayerPrefs::SetString(StoredNames::kProcessedTransactions, credited);
    std::error_code ignored;
    // A failure can be ignored: the first-launch flag went with the other settings, so Init
    // normally moves a remaining file aside.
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

void TheDataManager::KeepLeftOverSave() {
    const std::string& path = PATH_OF_PLAYER_DATA_XML;
    if (!engine::FileExists(path)) return;
    const std::string aside = path + ".old";
    std::string error;
    if (!engine::MoveToNumberedCopy(path, aside, kCopiesKept, &error)) {
        Log::Error("SERIALZER: first launch found " + path + " and could not move it to " + aside + ": " + error);
        // Blocks saving; otherwise the fresh record would overwrite a save that has no copy.
        KeepFileUntouched(std::string(StoredNames::kSaveFile) + " could not be set aside (" + error + ")");
        return;
    }
    Log::Warning("SERIALZER: first launch found a save file; kept it as " + aside + " and started a fresh record");
}

void TheDataManager::KeepDamagedSave(const std::string& content, const std::string& why) {
    const std::string& path = PATH_OF_PLAYER_DATA_XML;
    const std::string aside = path + ".damaged";
    std::string error;
    // Copies the content already read and leaves the damaged file in place until a later save
    // replaces it.
    if (engine::KeepNumberedCopy(aside, content, kCopiesKept, &error)) {
        Log::Error("SERIALZER: cannot read " + path + " (" + why + "); kept a copy as " + aside + " and started a fresh record");
        return;
    }
    Log::Error("SERIALZER: cannot read " + path + " (" + why + ") and could not keep a copy: " + error);
    KeepFileUntouched(std::string(StoredNames::kSaveFile) + " is damaged and no copy of it could be kept (" + error + ")");
}

void TheDataManager::KeepFileUntouched(const std::string& why) {
    // The text is both the message and the switch that stops SaveDataPlayer, so it must not be
    // empty.
    m_untouchable = why;
    Log::Error("SERIALZER: " + PATH_OF_PLAYER_DATA_XML + ": " + why + "; playing on with the progress in memory, nothing is saved over the file");
    engine::SaveProblem::Report(why);
}
