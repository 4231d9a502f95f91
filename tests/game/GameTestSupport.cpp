/*
 * Gives the game tests their common parts: a data root and catalog in a headless scene, a way to
 * read saves back, a shell runner, and item records made from defaults. Test items go through the
 * same checked loader as the shipped files, so a test works with records the game itself would
 * accept. Loading helpers report a failure to gtest and still return, so the calling test carries
 * on with whatever was read.
 */
#include "GameTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sys/wait.h>

#include "data/PlayerDataSerializer.h"
#include "data/StoredNames.h"
#include "data/TheEncryptionManager.h"
#include "engine/platform/Config.h"
#include "engine/platform/Files.h"
#include "engine/platform/PlayerPrefs.h"

std::optional<ThePlayerData> ReadSavedRecord(const std::string& path, std::string* error) {
    const auto text = engine::ReadWholeFile(path);
    if (!text) {
        if (error) *error = path + " cannot be read";
        return std::nullopt;
    }
    const auto xml = TheEncryptionManager::DecryptData(*text, error);
    // Each stage puts its own reason in error, so a caller can tell a missing file from one that
    // does not decrypt or parse.
    return xml ? PlayerDataSerializer::FromXml(*xml, error) : std::nullopt;
}

void LoadShippedConfig() {
    std::string error;
    EXPECT_TRUE(engine::Config::Load(ARCFALL_SOURCE_DIR "/assets/config.json", "", &error)) << error;
    // Set after the load, so that it replaces the address that came from the file.
    engine::Config::Override(StoredNames::kAccountServiceUrl, TestHost::ClosedLoopbackUrl("/api/v1"));
}

GameData GameHost::ShippedData() {
    GameData data;
    std::string error;
    // EXPECT is used because gtest's fatal ASSERT works only in functions that return void.
    EXPECT_TRUE(GameDataLoader::Load(ARCFALL_SOURCE_DIR "/assets", data, &error)) << error;
    return data;
}

std::string GameHost::AssetText(const std::string& file) {
    // A file that cannot be read gives empty text and reports nothing here.
    return engine::ReadWholeFile(ARCFALL_SOURCE_DIR "/assets/" + file).value_or("");
}

TheDataManager& GameHost::CreateDataRoot(TheDataManager::Def def) {
    return host.scene().CreateObject("TheDataManager").AddComponent<TheDataManager>(std::move(def));
}

TheWeaponManager& GameHost::CreateCatalog(TheWeaponManager::Def def) {
    return host.scene().CreateObject("TheWeaponManager").AddComponent<TheWeaponManager>(std::move(def));
}

void GameHost::StartGame() {
    // The root comes first because the catalog's start-up pass, run by the frame below, writes
    // default support stock into the player record the root holds.
    CreateDataRoot();
    CreateCatalog();
    host.Frames(1);
}

void GameHost::MarkReturningPlayer() {
    engine::PlayerPrefs::SetInt(StoredNames::kFirstTime, 1);
    engine::PlayerPrefs::Save();
}

// Needs a live data root, and the reference is good only as long as that root is.
ThePlayerData& GameHost::Player() { return TheDataManager::Instance->THE_DATA_PLAYER; }

std::string RunCommand(const std::string& command, int* exitCode) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    // If the pipe cannot be opened, exitCode is left as it was, so callers should give it a
    // starting value.
    if (!pipe) return output;
    std::array<char, 4096> buffer;
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    // pclose waits for the command and returns a wait status, not the exit code itself. A command
    // ended by a signal has no exit code and is given as -1.
    const int status = ::pclose(pipe);
    if (exitCode) *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

std::string KeyHex(const std::string& keyText) {
    std::string hex;
    // Two hex digits and the terminating zero that snprintf writes.
    char byte[3];
    for (size_t i = 0; i < TheEncryptionManager::kKeyBytes && i < keyText.size(); ++i) {
        // Without the cast, a byte such as 0xe9 could be negative as a char and widen to ffffffe9,
        // of which the buffer would keep "ff".
        std::snprintf(byte, sizeof byte, "%02x", static_cast<unsigned char>(keyText[i]));
        hex += byte;
    }
    return hex;
}

namespace {

// Takes the defaults by value and replaces top-level fields. A name the defaults lack is added,
// not ignored, so the loader gets to see it.
nlohmann::json With(nlohmann::json base, const nlohmann::json& fields) {
    base.update(fields);
    return base;
}

}  // namespace

nlohmann::json Weapon(const nlohmann::json& fields) {
    // All fields are given because the loader reports an absent one as missing. A field added to
    // the loader's weapon record has to be added here too.
    return With({{"strName", "Test Weapon"}, {"eWeapon", "weapon_2"}, {"eKindOfArrow", "arrow"}, {"eStrong", "weak"},
                 {"sprWeapon", "sprites/test.svg"}, {"objPrefab", "Prefabs/Test"}, {"iBaseDamage", 10}, {"unlockLevel", 0},
                 {"proficiencyLevel", 0}, {"isNFT", false}},
                fields);
}

nlohmann::json Hat(const nlohmann::json& fields) {
    return With({{"strName", "Test Hat"}, {"eHat", "hat_1"}, {"eStrong", "weak"}, {"sprIcon", "sprites/test.svg"}, {"unlockLevel", 0},
                 {"isNFT", false}, {"proficiencyLevel", 0}, {"iConfig_Headshot", 2}, {"iConfig_HpExtral", 10}},
                fields);
}

nlohmann::json Shield(const nlohmann::json& fields) {
    return With({{"strName", "Test Shield"}, {"eShield", "shield_1"}, {"eStrong", "weak"}, {"sprIcon", "sprites/test.svg"},
                 {"unlockLevel", 0}, {"isNFT", false}, {"proficiencyLevel", 0}, {"iConfig_BaseDefense", 3}, {"iConfig_HpArmorExtral", 10}},
                fields);
}

nlohmann::json Armor(const nlohmann::json& fields) {
    return With({{"strName", "Test Armour"}, {"eArmor", "armor_1"}, {"eStrong", "weak"}, {"sprIcon", "sprites/test.svg"},
                 {"sprArmor", "sprites/test.svg"}, {"sprCloak", "sprites/test.svg"}, {"unlockLevel", 0}, {"isNFT", false},
                 {"proficiencyLevel", 0}, {"iConfig_HP", 40}, {"iConfig_DamageExtral", 5}},
                fields);
}

TheWeaponManager::Def ItemsFrom(const nlohmann::json& weapons, const nlohmann::json& hats, const nlohmann::json& shields,
                                const nlohmann::json& armours) {
    // The support list may stay empty because ReadText accepts an incomplete one; it is the
    // loading of a whole folder that insists on a record for each support.
    const nlohmann::json document = {{"LIST_WEAPON", weapons},   {"LIST_HAT", hats},
                                     {"LIST_SHIELD", shields},   {"LIST_ARRMO", armours},
                                     {"LIST_SUPPORT", nlohmann::json::array()}};
    GameData data;
    std::string error;
    EXPECT_TRUE(GameDataLoader::ReadText("items.json", document.dump(), data, &error)) << error;
    return data.catalog;
}
