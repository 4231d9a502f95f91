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

    /// Writes the whole record to the save file (temp file, fsync, rename). A failure is logged and
    /// leaves the previous file; the caller carries on and the next save tries again. True when the
    /// file was replaced.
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
    void OnDestroy() override;

private:
    void Init();
    void LoadDataPlayer();
    /// The record in the save file; none when there is no file (error left empty) or when it cannot
    /// be read (error says why).
    std::optional<ThePlayerData> DeserialzerPlayerData(std::string* error) const;
    /// A left-over save at first launch is moved aside, not deleted: a lost settings file would
    /// otherwise take the player's progress with it.
    void KeepLeftOverSave() const;
    void KeepDamagedSave(const std::string& why) const;

    std::string prefabTUTORIAL_SYSTEM;
    bool m_isDuplicate = false;
};
