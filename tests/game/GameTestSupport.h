#pragma once
#include <optional>
#include <string>

#include "TestHost.h"
#include "data/GameDataLoader.h"

/// A headless host with the game's data objects: a data root (loading its record from this host's
/// own data folder) and, when asked, a catalog.
class GameHost {
public:
    TestHost host;

    /// The game's own data files, loaded through the checked loader.
    static GameData ShippedData();
    /// Text of a shipped asset file.
    static std::string AssetText(const std::string& file);

    TheDataManager& CreateDataRoot(TheDataManager::Def def = {});
    TheWeaponManager& CreateCatalog(TheWeaponManager::Def def = ShippedData().catalog);
    /// The data root and the catalog from the shipped data, after the first frame (the catalog's
    /// start-up pass has run).
    void StartGame();

    std::string SavePath() const { return host.dataDir() + "/PlayerData.xml"; }
    /// Marks the first launch as done, as a returning player's settings would.
    static void MarkReturningPlayer();
    /// The player record of the live data root.
    static ThePlayerData& Player();
};

/// The shipped config.json, loaded as the program loads it, with the account service moved to a
/// loopback port nothing listens on, so no test reaches the network; a test that needs the service
/// starts the local simulator and points the setting at it.
void LoadShippedConfig();

/// The player record in the save file at path, decrypted and read back as the game reads it; none
/// (with the reason in error) when the file is missing or does not read.
std::optional<ThePlayerData> ReadSavedRecord(const std::string& path, std::string* error = nullptr);

/// Runs a shell command built by a test from its own temporary paths; its standard output.
std::string RunCommand(const std::string& command, int* exitCode = nullptr);
/// The hex form of the save key's first 16 bytes, as openssl's -K wants it.
std::string KeyHex(const std::string& keyText);

/// Item records of the given kinds, read through the checked loader from objects that hold every
/// field with a plain value, overridden by the fields given ({"eWeapon": "weapon_5", ...}).
TheWeaponManager::Def ItemsFrom(const nlohmann::json& weapons, const nlohmann::json& hats = nlohmann::json::array(),
                                const nlohmann::json& shields = nlohmann::json::array(),
                                const nlohmann::json& armours = nlohmann::json::array());
nlohmann::json Weapon(const nlohmann::json& fields);
nlohmann::json Hat(const nlohmann::json& fields);
nlohmann::json Shield(const nlohmann::json& fields);
nlohmann::json Armor(const nlohmann::json& fields);
