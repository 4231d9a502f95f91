/*
 * Follows the game's JSON data from disk to a running game: loading, the message given for bad
 * content, and the installation that builds the data root and the catalog. Good cases read the
 * assets folder in the source tree, while bad cases write an altered copy into a test host's data
 * folder and load that. The assets directory and the Config settings are shared by the whole
 * process, so code that changes them here puts the directory back or clears the settings
 * afterwards. The later tests install the complete game and look at the live instances and the
 * save file it writes.
 */
#include <gtest/gtest.h>

#include <functional>

#include "GameTestSupport.h"
#include "content/Game.h"
#include "data/PlayerDataSerializer.h"
#include "data/StoredNames.h"
#include "data/TheEncryptionManager.h"
#include "engine/platform/Config.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"

using E = TheEnumManager;
using nlohmann::json;

namespace {

/// A copy of the shipped data files with one of them changed, in a folder of the test's own.
std::string AssetsWithChange(const std::string& folder, const std::string& file, const std::function<void(json&)>& change) {
    const std::string assets = folder + "/assets";
    engine::EnsureDirectory(assets);
    // The whole set is written, changed or not, so the loader finds a complete folder and the one
    // change is the only reason for it to fail.
    for (std::string_view name : GameDataLoader::kFiles) {
        std::string text = GameHost::AssetText(std::string(name));
        if (name == file) {
            // Only the chosen file goes through parse and dump; the others are copied as plain
            // text.
            json document = json::parse(text);
            change(document);
            text = document.dump(2);
        }
        engine::WriteFileAtomically(assets + "/" + std::string(name), text);
    }
    // Written after the loop, so this is the shipped text whatever change was asked for.
    engine::WriteFileAtomically(assets + "/config.json", GameHost::AssetText("config.json"));
    return assets;
}

// Linear search that returns a reference into the list, so an edit by the caller lands in the
// document being altered. Use a field that the records have: on a non-const object, operator[]
// adds a null entry for a missing name. A key that is not found throws instead of letting a case
// run with nothing changed.
json& Find(json& list, const std::string& field, const std::string& key) {
    for (json& entry : list) {
        if (entry[field] == key) return entry;
    }
    throw std::runtime_error("no " + key);
}

/// Installs the game from this assets folder into the host.
bool Install(TestHost& host, const std::string& assets, std::string* error) {
    // The assets directory is a process-wide setting. It is put back once InstallGame returns,
    // whether it succeeded or not, so that the next test reads the shipped files again.
    engine::Paths::SetAssetsDir(assets);
    const bool installed = InstallGame(host.scene(), error);
    engine::Paths::SetAssetsDir(ARCFALL_SOURCE_DIR "/assets");
    return installed;
}

}  // namespace

// The counts are exact, so a record lost from a data file fails here; adding or removing an item
// on purpose means changing the number as well.
TEST(GameData, EveryShippedDataFileLoads) {
    std::string error;
    ASSERT_TRUE(engine::Config::Load(ARCFALL_SOURCE_DIR "/assets/config.json", "", &error)) << error;
    // The key check reads a setting, so it has to come after Config::Load and before
    // Config::Clear.
    EXPECT_TRUE(TheEncryptionManager::CheckKeySetting(&error)) << error;
    EXPECT_EQ(TheEncryptionManager::KEY_FOR_ENCRYPTION(), "copperlanterns7391");

    GameData data;
    ASSERT_TRUE(GameDataLoader::Load(ARCFALL_SOURCE_DIR "/assets", data, &error)) << error;
    engine::Config::Clear();
    const auto& catalog = data.catalog;
    EXPECT_EQ(catalog.LIST_WEAPON.size(), 25u);
    int fireballs = 0;
    for (const WeaponData& w : catalog.LIST_WEAPON) fireballs += w.eKindOfArrow == E::KIND_OF_ARROW::fireball ? 1 : 0;
    EXPECT_EQ(fireballs, 4);
    EXPECT_EQ(catalog.LIST_HAT.size(), 8u);
    EXPECT_EQ(catalog.LIST_SHIELD.size(), 8u);
    EXPECT_EQ(catalog.LIST_ARRMO.size(), 6u);
    EXPECT_EQ(catalog.supports.size(), 4u);
    EXPECT_EQ(catalog.LIST_CHARACTER_DATA.size(), 4u);
    EXPECT_EQ(data.dataRoot.eMode, TheDataManager::MODE::Release);
    EXPECT_EQ(data.dataRoot.GAME_INFO.NAME_GAME, "Arcfall");
    ASSERT_EQ(data.dataRoot.m_IapMananger.LIST_IAP_IN_GAME.size(), 6u);
    IAPdata* freeCoins = data.dataRoot.m_IapMananger.GetIapPack(E::IAP_PACKAGE::pack_FreeCoin);
    // ASSERT stops the test here, because the next lines dereference the pointer.
    ASSERT_NE(freeCoins, nullptr);
    EXPECT_TRUE(freeCoins->strIdKeyStore.empty()) << "the free offer is not sold";
    EXPECT_EQ(freeCoins->strLocalPrice(), "0.99$");
}

// Each case makes one change to good data and expects a message built from the file, the path to
// the field and the reason. The text "19" in place of a number, for example, is reported under
// LIST_WEAPON[3].iBaseDamage with its quotes, which shows that text is not converted.
TEST(GameData, BrokenDataNamesTheFileAndTheField) {
    struct Case {
        std::string file;
        std::function<void(json&)> change;
        std::string message;
    };
    // The indexes are zero-based positions in the shipped files, so reordering records there
    // breaks cases here. Pushing hat_9 is reported at index 8 because that list already holds
    // eight hats, and erase(3) is reported as enemy_soldier because that is the fourth character
    // record.
    const Case cases[] = {
        {"items.json", [](json& d) { d["LIST_WEAPON"][3]["iBaseDamage"] = "19"; },
         "items.json: LIST_WEAPON[3].iBaseDamage: expected an integer from 0 to 100000, found \"19\""},
        {"items.json", [](json& d) { d["LIST_HAT"][0].erase("sprIcon"); }, "items.json: LIST_HAT[0].sprIcon: missing"},
        {"items.json", [](json& d) { d["LIST_WEAPON"][0]["eWeapon"] = "weapon_default"; },
         "items.json: LIST_WEAPON[0].eWeapon: expected the name of a WEAPON member, found \"weapon_default\""},
        {"items.json", [](json& d) { d["LIST_SHIELD"][1]["iConfig_Defense"] = 3; },
         "items.json: LIST_SHIELD[1].iConfig_Defense: unknown field"},
        {"items.json", [](json& d) { d["LIST_HAT"][2]["eHat"] = "none"; }, "items.json: LIST_HAT[2].eHat: none is the empty slot"},
        {"items.json", [](json& d) { d["LIST_HAT"][2]["iConfig_HpExtral"] = 5000; },
         "items.json: LIST_HAT[2].iConfig_HpExtral: expected"},
        {"items.json", [](json& d) { d["LIST_SUPPORT"].erase(1); }, "items.json: LIST_SUPPORT: no record for freeze"},
        {"items.json", [](json& d) { d["LIST_WEAPON"].push_back(d["LIST_WEAPON"][4]); },
         "items.json: LIST_WEAPON: weapon_5 has more than one record"},
        {"items.json", [](json& d) { d["LIST_SUPPORT"][0]["fProccessTime"] = -1; },
         "items.json: LIST_SUPPORT[0].fProccessTime: expected a number"},
        {"items.json", [](json& d) { d = json::array(); }, "items.json: the top level must be an object"},
        {"items.json", [](json& d) { d.erase("LIST_ARRMO"); }, "items.json: LIST_ARRMO: missing"},
        {"characters.json",
         [](json& d) { Find(d["LIST_CHARACTER_DATA"], "eKindOfCharacter", "enemy_magic")["LIST_PREFAB"].push_back("Prefabs/Other"); },
         "characters.json: LIST_CHARACTER_DATA[1].LIST_PREFAB: enemy_magic needs exactly one template"},
        {"characters.json", [](json& d) { d["LIST_CHARACTER_DATA"].erase(3); },
         "characters.json: LIST_CHARACTER_DATA: no record for enemy_soldier"},
        {"characters.json", [](json& d) { d["LIST_CHARACTER_DATA"][2]["LIST_CONFIG_HAT"].push_back("hat_9"); },
         "characters.json: LIST_CHARACTER_DATA[2].LIST_CONFIG_HAT[8]: expected the name of a HAT member"},
        {"characters.json", [](json& d) { d["LIST_CHARACTER_DATA"][2]["LIST_CONFIG_SHIELD"].push_back("none"); },
         "characters.json: LIST_CHARACTER_DATA[2].LIST_CONFIG_SHIELD: none has no record in items.json"},
        {"characters.json", [](json& d) { d["LIST_CHARACTER_DATA"][3]["_LIST_CONFIG_WEAPON"] = json::array(); },
         "characters.json: LIST_CHARACTER_DATA[3]._LIST_CONFIG_WEAPON: an enemy kind needs at least one weapon"},
        {"characters.json", [](json& d) { d["LIST_CHARACTER_DATA"][0]["iBaseHp"] = 0; },
         "characters.json: LIST_CHARACTER_DATA[0].iBaseHp: expected"},
        {"info.json", [](json& d) { d["InfoGame"]["strEmailReport"] = 5; },
         "info.json: InfoGame.strEmailReport: expected text, found 5"},
        {"info.json", [](json& d) { d.erase("TheDataManager"); }, "info.json: TheDataManager: missing"},
        {"iap.json", [](json& d) { d["LIST_IAP_IN_GAME"][2]["iSellOff"] = 150; },
         "iap.json: LIST_IAP_IN_GAME[2].iSellOff: expected an integer from 0 to 100"},
    };
    for (const Case& c : cases) {
        // A new host for each case gives each altered copy its own data folder, so no change
        // carries over to the next case.
        TestHost host;
        GameData data;
        std::string error;
        const std::string assets = AssetsWithChange(host.dataDir(), c.file, c.change);
        EXPECT_FALSE(GameDataLoader::Load(assets, data, &error)) << c.message;
        // The message is searched for, not compared whole, because some cases stop at "expected"
        // and leave the allowed range out.
        EXPECT_NE(error.find(c.message), std::string::npos) << "expected: " << c.message << "\n     got: " << error;

        // The program refuses to start with it, and creates nothing.
        EXPECT_FALSE(Install(host, assets, &error));
        EXPECT_EQ(TheDataManager::Instance, nullptr);
    }

    std::string error;
    GameData data;
    // ReadText takes the text itself, so a syntax error needs no file on disk. The missing folder
    // below is reported under the name items.json.
    EXPECT_FALSE(GameDataLoader::ReadText("items.json", "{ not json", data, &error));
    EXPECT_NE(error.find("items.json: not valid JSON"), std::string::npos) << error;
    EXPECT_FALSE(GameDataLoader::Load(ARCFALL_SOURCE_DIR "/no-such-folder", data, &error));
    EXPECT_NE(error.find("items.json: cannot be read"), std::string::npos) << error;
}

TEST(GameData, TheBuildModeSetting) {
    // Starts as Release, so that finding Debug afterwards proves the call wrote it. Names are
    // matched by case: "Debug" is accepted and "debug" is refused.
    TheDataManager::MODE mode = TheDataManager::MODE::Release;
    std::string error;
    EXPECT_TRUE(GameDataLoader::ReadBuildMode("Debug", mode, &error));
    EXPECT_EQ(mode, TheDataManager::MODE::Debug);
    EXPECT_FALSE(GameDataLoader::ReadBuildMode("debug", mode, &error));
    EXPECT_NE(error.find("\"buildMode\""), std::string::npos) << error;

    TestHost host;
    // Both installs use the same host, so this also shows that a refused start leaves the scene
    // fit for a second try.
    engine::Config::Override("buildMode", "Beta");
    EXPECT_FALSE(Install(host, ARCFALL_SOURCE_DIR "/assets", &error));
    EXPECT_NE(error.find("\"buildMode\""), std::string::npos) << error;
    engine::Config::Override("buildMode", "Debug");
    ASSERT_TRUE(Install(host, ARCFALL_SOURCE_DIR "/assets", &error)) << error;
    EXPECT_EQ(TheDataManager::Instance->eMode, TheDataManager::MODE::Debug);
    engine::Config::Clear();
}

TEST(GameData, InstallingTheGameCreatesTheDataRootAndTheCatalogAndSaves) {
    TestHost host;
    std::string error;
    ASSERT_TRUE(Install(host, ARCFALL_SOURCE_DIR "/assets", &error)) << error;
    ASSERT_NE(TheDataManager::Instance, nullptr);
    ASSERT_NE(TheWeaponManager::Instance, nullptr);
    // The frames let the catalog's start-up pass run; it fills in the support stock that is looked
    // for in the save file below.
    host.Frames(5);
    EXPECT_TRUE(TheWeaponManager::Instance->IsLoadDone);

    // Reads the save back in the order it must be undone: file, decryption, then XML. Each step
    // yields an optional that the next one dereferences, hence an ASSERT after each.
    const auto text = engine::ReadWholeFile(host.dataDir() + "/PlayerData.xml");
    ASSERT_TRUE(text);
    const auto xml = TheEncryptionManager::DecryptData(*text);
    ASSERT_TRUE(xml);
    const auto record = PlayerDataSerializer::FromXml(*xml);
    ASSERT_TRUE(record);
    // The four entries match the four supports of the shipped catalog, each at its starting stock
    // of 2.
    EXPECT_EQ(record->LIST_SUPPORT.size(), 4u);
    for (const auto& entry : record->LIST_SUPPORT) EXPECT_EQ(entry.iValue, 2);

    // Both survive a scene change.
    host.scene().RegisterSceneBuilder("Menu", [](engine::Scene&) {});
    // The "Menu" builder creates nothing, so instances found after the change must be the ones
    // from before it.
    host.scene().LoadScene("Menu");
    host.Frames(1);
    EXPECT_NE(TheDataManager::Instance, nullptr);
    EXPECT_NE(TheWeaponManager::Instance, nullptr);
}

// The setting used here is 14 characters long, fewer than the 16 bytes the cipher key takes. The
// refusal has to come before anything is built, so neither a data root nor a save file may exist
// afterwards.
TEST(GameData, AKeySettingTooShortStopsTheStart) {
    TestHost host;
    engine::Config::Override(StoredNames::kSaveFileKey, "copperlanterns");
    std::string error;
    EXPECT_FALSE(Install(host, ARCFALL_SOURCE_DIR "/assets", &error));
    // The override is dropped as soon as the install returns; the error text already holds what is
    // checked below.
    engine::Config::Clear();
    EXPECT_NE(error.find("\"saveFileKey\""), std::string::npos) << error;
    EXPECT_NE(error.find("14 bytes"), std::string::npos) << error;
    EXPECT_EQ(TheDataManager::Instance, nullptr);
    EXPECT_FALSE(engine::FileExists(host.dataDir() + "/PlayerData.xml"));
}
