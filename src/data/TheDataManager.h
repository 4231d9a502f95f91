#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/IapManager.h"
#include "data/InfoGame.h"
#include "data/ThePlayerData.h"
#include "engine/core/Component.h"

/// The data root: a long-lived singleton that owns the player record, loads it from the save file
/// when it is created and writes the whole record back whenever anything asks it to save. The save
/// file is <data dir>/PlayerData.xml: the record's XML, encrypted and Base64-encoded.
///
/// A save file that exists but cannot be read (permissions, an I/O error, not a regular file) is never
/// saved over: the run goes on with the progress in memory and the player is told once. A damaged
/// one is copied aside first (PlayerData.xml.damaged, earlier copies moving on to .damaged.1 ...).
///
/// A second data root (a later scene holding one too) destroys its own object at once, without
/// loading or saving: as a copy it could only write stale data over the live root's saves.
class TheDataManager : public engine::Component {
public:
    enum class MODE : std::int32_t { Release = 0, Debug = 1 };

    /// The asset-set part of the data root.
    struct Def {
        /// Debug switches a few test behaviours on in the menu, adverts and purchases.
        MODE eMode = MODE::Release;
        InfoGame GAME_INFO;
        IapManager m_IapMananger;
        /// The number of levels the game declares; nothing reads it.
        std::int32_t TOTAL_LEVEL_IN_GAME = 0;
        /// Asset path of the tutorial template; nothing reads it.
        std::string prefabTUTORIAL_SYSTEM;
    };

    /// Largest save file read, in bytes; a full record is a few kilobytes.
    static constexpr std::size_t kMaxSaveFileBytes = std::size_t(1) << 20;
    /// Copies of damaged and of left-over save files kept side by side, each kind on its own.
    static constexpr int kCopiesKept = 5;
    /// Real time between attempts at a save that failed, in seconds.
    static constexpr float kSaveRetrySeconds = 1.0f;

    /// The one live data root, or nullptr.
    static inline TheDataManager* Instance = nullptr;

    explicit TheDataManager(Def def);

    MODE eMode = MODE::Release;
    InfoGame GAME_INFO;
    std::int32_t TOTAL_LEVEL_IN_GAME = 0;
    ThePlayerData THE_DATA_PLAYER;
    /// Full path of the save file; empty until Init.
    std::string PATH_OF_PLAYER_DATA_XML;
    IapManager m_IapMananger;

    /// Writes the whole record to the save file (temp file, fsync, rename). A failure is logged (once
    /// for each new reason) and leaves the previous file; the caller carries on, and the save is tried
    /// again on the next call or a second later. Refused for the whole run when the file could not be
    /// read at start. True when the file was replaced.
    bool SaveDataPlayer();
    /// Wipes every stored setting but the credited store transactions, and the save file, starts a
    /// fresh record and returns to the menu.
    void ResetGame();

    /// The live record. Reading it before a data root exists is a programming error: debug builds stop
    /// here, release builds get a fresh record that nothing saves.
    static ThePlayerData& PlayerRecord();
    /// SaveDataPlayer on the live data root (a programming error without one).
    static bool SaveCurrent();

    void Awake() override;
    /// Retries a failed save, at most once every kSaveRetrySeconds of real time.
    void Update() override;
    void OnDestroy() override;

private:
    void Init();
    void LoadDataPlayer();
    /// The record held by the save file's text; none (error says why) when it does not decrypt or parse.
    std::optional<ThePlayerData> DeserialzerPlayerData(const std::string& text, std::string* error) const;
    /// Only a settings store that read cleanly, or had no file, can tell a first launch: a damaged or
    /// unreadable one has lost the flag, it does not prove the player is new.
    static bool IsFirstLaunch();
    /// A left-over save at first launch is moved aside, not deleted: a lost settings file would
    /// otherwise take the player's progress with it.
    void KeepLeftOverSave();
    void KeepDamagedSave(const std::string& content, const std::string& why);
    /// Stops every save of this run, so that the file, which may hold good progress, is never replaced.
    void KeepFileUntouched(const std::string& why);
    bool FailSave(const std::string& reason);

    /// Why the save file is not to be written this run; empty when saves may go ahead.
    std::string m_untouchable;
    /// The reason of the last failed save, logged once; empty after a save that worked.
    std::string m_lastFailure;
    /// Real time of the last failed save while a retry is due.
    std::optional<float> m_failedAt;

    std::string prefabTUTORIAL_SYSTEM;
    bool m_isDuplicate = false;
};
