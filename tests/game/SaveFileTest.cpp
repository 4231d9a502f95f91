/*
 * Checks how the player record travels between memory, XML text and the encrypted save file. Most
 * tests put a file or a settings flag in place, create the data root, which loads or starts fresh
 * at that moment, and then compare the record, the file and the log. The openssl command line
 * serves as a second implementation of the file format, so an error shared by the game's own
 * reader and writer still shows up. Order matters: files must be written before the root is
 * created, and an old root must be gone, one frame after Destroy, before the next one can take its
 * place.
 */
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "StorageFaults.h"
#include "battle/flow/TheEventManager.h"
#include "data/PlayerDataSerializer.h"
#include "data/TheEncryptionManager.h"
#include "engine/platform/Files.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SaveProblem.h"

using E = TheEnumManager;

namespace {

// Must be the key the game runs with under GameHost, or openssl could not read the game's saves
// and the hand-made files would not load.
const std::string kKey = "copperlanterns7391";

// The options spell out the file format: AES-128 in ECB mode, which takes no IV, with the result
// in base64 on a single line (-a -A). A failure is reported with EXPECT because ASSERT cannot be
// used in a function that returns a value; the caller then gets whatever text the command printed.
std::string DecryptWithCommandLine(const std::string& path) {
    int exitCode = -1;
    const std::string xml = RunCommand("openssl enc -d -aes-128-ecb -K " + KeyHex(kKey) + " -a -A -in '" + path + "'", &exitCode);
    EXPECT_EQ(exitCode, 0) << "openssl could not decrypt " << path;
    return xml;
}

// The reverse of DecryptWithCommandLine, passing the XML through a neighbouring ".clear" file that
// is removed once openssl has succeeded. ASSERT leaves just this helper when it fails; the calling
// test carries on.
void EncryptWithCommandLine(const std::string& xml, const std::string& path) {
    const std::string clear = path + ".clear";
    ASSERT_TRUE(engine::WriteFileAtomically(clear, xml));
    int exitCode = -1;
    RunCommand("openssl enc -aes-128-ecb -K " + KeyHex(kKey) + " -a -A -in '" + clear + "' -out '" + path + "'", &exitCode);
    ASSERT_EQ(exitCode, 0);
    std::filesystem::remove(clear);
}

std::vector<std::string> ChildNames(pugi::xml_node node) {
    std::vector<std::string> names;
    for (pugi::xml_node child : node.children()) {
        // Whitespace and comments are nodes in XML too; keeping elements alone makes the list
        // independent of layout, while order and repeats are preserved.
        if (child.type() == pugi::node_element) names.emplace_back(child.name());
    }
    return names;
}

/// A record with something in every list and every field away from its fresh value.
ThePlayerData FullRecord() {
    ThePlayerData r;
    // HIGH_SCORE and CURRENT_LEVEL are written from the current mode's values, so nightmare makes
    // them 8000 and 12 instead of the campaign's 45000 and 31.
    r.eGAME_MODE = E::GAME_MODE::nightmare;
    r.bFirstGame = true;
    r.iCampaint_CurrentLevel = 31;
    r.iNightmare_CurrentLevel = 12;
    r.iCampaint_HighScore = 45000;
    r.iNightmare_HighScore = 8000;
    r.iCoin = 123456;
    // One weapon is listed as not active, so both truth values pass through the file, and an entry
    // that is present but false can be told from a missing one.
    for (const auto& m : E::InfoOf<E::WEAPON>().members) r.SetItemActive(m.value, m.value != E::WEAPON::weapon_4);
    for (const auto& m : E::InfoOf<E::SHIELD>().members) r.SetItemActive(m.value, true);
    for (const auto& m : E::InfoOf<E::HAT>().members) r.SetItemActive(m.value, true);
    for (const auto& m : E::InfoOf<E::ARMOR>().members) r.SetItemActive(m.value, true);
    r.WEAPON_IN_USE = E::WEAPON::weapon_14;
    r.SHIELD_IN_USE = E::SHIELD::shield_8;
    r.HAT_N_USE = E::HAT::hat_5;
    r.CURRENT_ARMOR = E::ARMOR::armor_2;
    // The count depends on the member, so entries that swap their values are noticed: a member
    // with the numeric value 2 gets 5.
    for (const auto& m : E::InfoOf<E::SUPPORT>().members) r.SetSupport(m.value, 3 + int(m.value));
    r.iCurrentDay = 9;
    r.iCheckInDay = 16;
    r.iCheckInMonth = 4;
    r.iCheckInYear = 2024;
    return r;
}

// Records are compared through their XML text, which covers the written fields in one comparison.
// The "?" takes the place of a record that cannot be written and differs from the XML of one that
// can.
std::string XmlOf(const ThePlayerData& record) { return PlayerDataSerializer::ToXml(record).value_or("?"); }

/// The record the save file holds now, read the way a restart would.
std::optional<ThePlayerData> RecordInFile(const std::string& path) {
    // A missing file, a failed decryption and XML that is refused all give nullopt, so a test that
    // needs the reason must look at the log.
    const auto text = engine::ReadWholeFile(path);
    if (!text) return std::nullopt;
    const auto xml = TheEncryptionManager::DecryptData(*text);
    return xml ? PlayerDataSerializer::FromXml(*xml) : std::nullopt;
}

}  // namespace

// MarkReturningPlayer is not called, which makes this a first launch: a file found at the save
// path cannot belong to the settings and is moved to ".old" instead of being loaded.
TEST(SaveFile, FirstLaunchKeepsALeftOverSaveAsideAndStartsFresh) {
    GameHost game;
    ASSERT_TRUE(engine::WriteFileAtomically(game.SavePath(), "progress from before the settings were lost"));
    TheDataManager& root = game.CreateDataRoot();

    EXPECT_EQ(engine::ReadWholeFile(game.SavePath() + ".old"), "progress from before the settings were lost");
    EXPECT_TRUE(game.host.LogContains(game.SavePath() + ".old"));
    // The flag is set during the first launch itself, so that the next start takes the loading
    // path.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("firsttime"), 1);
    EXPECT_EQ(XmlOf(root.THE_DATA_PLAYER), XmlOf(ThePlayerData()));
    const auto saved = RecordInFile(game.SavePath());
    ASSERT_TRUE(saved) << "the fresh record was saved at once";
    EXPECT_EQ(XmlOf(*saved), XmlOf(ThePlayerData()));
    EXPECT_TRUE(game.host.LogContains("SERIALZER: SAVE DONE!!!!"));
    EXPECT_FALSE(game.host.LogContains(".damaged")) << "a left-over file is not damage";

    // The next launch is not a first launch: the save stays where it is.
    game.host.ClearLog();
    // A marker in ".old": if the second start were taken for a first launch, the current save
    // would be moved there and replace this text.
    ASSERT_TRUE(engine::WriteFileAtomically(game.SavePath() + ".old", "an older one"));
    // The object is gone only after the following frame. Without that frame the new root would
    // find the old Instance and destroy itself as a duplicate.
    game.host.scene().Destroy(root.gameObject());
    game.host.Frames(1);
    game.CreateDataRoot();
    EXPECT_TRUE(game.host.LogContains("SERIALZER: GET PLAYER DATA DONE!"));
    EXPECT_EQ(engine::ReadWholeFile(game.SavePath() + ".old"), "an older one");
}

TEST(SaveFile, TheOpenSslCommandLineDecryptsTheSaveToTheRecordsXml) {
    GameHost game;
    TheDataManager& root = game.CreateDataRoot();

    // A fresh record: no ownership lists, an empty support list, HIGH_SCORE 0 and CURRENT_LEVEL 1 last.
    const std::string freshXml = DecryptWithCommandLine(game.SavePath());
    // Checked on the raw text, because the XML parser accepts other spellings of the declaration
    // and skips it when looking for the document element.
    EXPECT_TRUE(freshXml.starts_with("<?xml version=\"1.0\" encoding=\"utf-8\"?>")) << freshXml;
    pugi::xml_document fresh;
    ASSERT_TRUE(fresh.load_string(freshXml.c_str()));
    const pugi::xml_node freshRoot = fresh.document_element();
    EXPECT_EQ(ChildNames(freshRoot), (std::vector<std::string>{"eGAME_MODE", "bFirstGame", "iCampaint_CurrentLevel",
                                                               "iNightmare_CurrentLevel", "iCampaint_HighScore", "iNightmare_HighScore",
                                                               "iCoin", "WEAPON_IN_USE", "SHIELD_IN_USE", "HAT_N_USE", "CURRENT_ARMOR",
                                                               "LIST_SUPPORT", "iCurrentDay", "iCheckInDay", "iCheckInMonth",
                                                               "iCheckInYear", "HIGH_SCORE", "CURRENT_LEVEL"}));
    // An empty support list still writes its element, whereas an ownership list that is not set
    // leaves its element out altogether.
    EXPECT_TRUE(ChildNames(freshRoot.child("LIST_SUPPORT")).empty());
    EXPECT_STREQ(freshRoot.child_value("eGAME_MODE"), "campain");
    EXPECT_STREQ(freshRoot.child_value("WEAPON_IN_USE"), "weapon_defaul");
    EXPECT_STREQ(freshRoot.child_value("HIGH_SCORE"), "0");
    EXPECT_STREQ(freshRoot.child_value("CURRENT_LEVEL"), "1");
    EXPECT_STREQ(freshRoot.child_value("iCurrentDay"), "-1");

    // A full record: all 22 elements, in order, with the namespace declarations and nothing else on the root.
    root.THE_DATA_PLAYER = FullRecord();
    // Overwrites the fresh save, so the second decryption below reads the full record from the
    // same path.
    ASSERT_TRUE(root.SaveDataPlayer());
    pugi::xml_document full;
    ASSERT_TRUE(full.load_string(DecryptWithCommandLine(game.SavePath()).c_str()));
    const pugi::xml_node fullRoot = full.document_element();
    EXPECT_STREQ(fullRoot.name(), "ThePlayerData");
    EXPECT_STREQ(fullRoot.attribute("xmlns:xsi").value(), "http://www.w3.org/2001/XMLSchema-instance");
    EXPECT_STREQ(fullRoot.attribute("xmlns:xsd").value(), "http://www.w3.org/2001/XMLSchema");
    EXPECT_EQ(std::distance(fullRoot.attributes().begin(), fullRoot.attributes().end()), 2);
    EXPECT_EQ(ChildNames(fullRoot), (std::vector<std::string>{"eGAME_MODE", "bFirstGame", "iCampaint_CurrentLevel",
                                                              "iNightmare_CurrentLevel", "iCampaint_HighScore", "iNightmare_HighScore",
                                                              "iCoin", "LIST_WEAPON_ACTIVED", "LIST_SHIELD_ACTIVED", "LIST_HAT_ACTIVED",
                                                              "LIST_ARMOR_ACTIVED", "WEAPON_IN_USE", "SHIELD_IN_USE", "HAT_N_USE",
                                                              "CURRENT_ARMOR", "LIST_SUPPORT", "iCurrentDay", "iCheckInDay",
                                                              "iCheckInMonth", "iCheckInYear", "HIGH_SCORE", "CURRENT_LEVEL"}));
    const pugi::xml_node firstWeapon = fullRoot.child("LIST_WEAPON_ACTIVED").first_child();
    EXPECT_EQ(ChildNames(firstWeapon), (std::vector<std::string>{"_weapon", "IsActived"}));
    EXPECT_STREQ(firstWeapon.child_value("_weapon"), "weapon_defaul");
    EXPECT_STREQ(firstWeapon.child_value("IsActived"), "true");
    EXPECT_EQ(ChildNames(fullRoot.child("LIST_HAT_ACTIVED").first_child()), (std::vector<std::string>{"_hat", "IsActived"}));
    EXPECT_EQ(ChildNames(fullRoot.child("LIST_SHIELD_ACTIVED").first_child()), (std::vector<std::string>{"_shield", "IsActived"}));
    EXPECT_EQ(ChildNames(fullRoot.child("LIST_ARMOR_ACTIVED").first_child()), (std::vector<std::string>{"_armor", "IsActived"}));
    const pugi::xml_node firstSupport = fullRoot.child("LIST_SUPPORT").first_child();
    EXPECT_STREQ(firstSupport.name(), "Support");
    EXPECT_EQ(ChildNames(firstSupport), (std::vector<std::string>{"_support", "iValue"}));
    EXPECT_STREQ(firstSupport.child_value("_support"), "supper_arrow");
    // One entry for each member of the weapon enumeration, the inactive weapon_4 included.
    EXPECT_EQ(ChildNames(fullRoot.child("LIST_WEAPON_ACTIVED")).size(), 25u);
    EXPECT_STREQ(fullRoot.child_value("eGAME_MODE"), "nightmare");
    // In nightmare mode these two elements repeat iNightmare_HighScore and
    // iNightmare_CurrentLevel; the fresh record above showed the campaign's 0 and 1.
    EXPECT_STREQ(fullRoot.child_value("HIGH_SCORE"), "8000");
    EXPECT_STREQ(fullRoot.child_value("CURRENT_LEVEL"), "12");
}

TEST(SaveFile, AFileMadeByTheCommandLineLoadsIntoTheRecord) {
    GameHost game;
    // Without this the start would count as a first launch, and the file would be moved aside
    // unread.
    GameHost::MarkReturningPlayer();
    // Hand-written, with its own spacing and in the element order a reader expects.
    EncryptWithCommandLine(R"(<?xml version="1.0" encoding="utf-8"?>
<ThePlayerData xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
  <eGAME_MODE>campain</eGAME_MODE>
  <bFirstGame>false</bFirstGame>
  <iCampaint_CurrentLevel>8</iCampaint_CurrentLevel>
  <iNightmare_CurrentLevel> 3 </iNightmare_CurrentLevel>
  <iCampaint_HighScore>2500</iCampaint_HighScore>
  <iNightmare_HighScore>0</iNightmare_HighScore>
  <iCoin>+777</iCoin>
  <LIST_WEAPON_ACTIVED>
    <WeaponActived><_weapon>weapon_3</_weapon><IsActived>true</IsActived></WeaponActived>
    <WeaponActived><_weapon>weapon_4</_weapon><IsActived>false</IsActived></WeaponActived>
  </LIST_WEAPON_ACTIVED>
  <LIST_HAT_ACTIVED><HatActived><_hat>hat_2</_hat><IsActived>1</IsActived></HatActived></LIST_HAT_ACTIVED>
  <WEAPON_IN_USE>weapon_3</WEAPON_IN_USE>
  <SHIELD_IN_USE>none</SHIELD_IN_USE>
  <HAT_N_USE>hat_2</HAT_N_USE>
  <CURRENT_ARMOR>none</CURRENT_ARMOR>
  <LIST_SUPPORT>
    <Support><_support>supper_arrow</_support><iValue>4</iValue></Support>
    <Support><_support>freeze</_support><iValue>0</iValue></Support>
  </LIST_SUPPORT>
  <iCurrentDay>2</iCurrentDay>
  <iCheckInDay>15</iCheckInDay>
  <iCheckInMonth>4</iCheckInMonth>
  <iCheckInYear>2024</iCheckInYear>
  <HIGH_SCORE>2500</HIGH_SCORE>
  <CURRENT_LEVEL>8</CURRENT_LEVEL>
</ThePlayerData>
)",
                           game.SavePath());
    game.CreateDataRoot();
    const ThePlayerData& r = GameHost::Player();
    EXPECT_EQ(r.iCampaint_CurrentLevel, 8);
    EXPECT_EQ(r.iNightmare_CurrentLevel, 3);
    EXPECT_EQ(r.iCampaint_HighScore, 2500);
    EXPECT_EQ(r.iCoin, 777);
    EXPECT_TRUE(r.IsItemActived(E::WEAPON::weapon_3));
    EXPECT_FALSE(r.IsItemActived(E::WEAPON::weapon_4));
    // The entry marked false is kept in the list, so weapon_4 is known but not owned.
    EXPECT_EQ(r.LIST_WEAPON_ACTIVED->size(), 2u);
    EXPECT_TRUE(r.IsItemActived(E::HAT::hat_2));
    // A list missing from the file stays unset and does not turn into an empty one, so saving
    // again would leave the element out once more.
    EXPECT_FALSE(r.LIST_SHIELD_ACTIVED.has_value());
    EXPECT_FALSE(r.LIST_ARMOR_ACTIVED.has_value());
    EXPECT_EQ(r.WEAPON_IN_USE, E::WEAPON::weapon_3);
    EXPECT_EQ(r.HAT_N_USE, E::HAT::hat_2);
    ASSERT_EQ(r.LIST_SUPPORT.size(), 2u);
    EXPECT_EQ(r.GetSupport(E::SUPPORT::supper_arrow)->iValue, 4);
    EXPECT_EQ(r.iCurrentDay, 2);
    EXPECT_EQ(r.iCheckInYear, 2024);
    EXPECT_TRUE(game.host.LogContains("SERIALZER: GET PLAYER DATA DONE!"));
    EXPECT_FALSE(game.host.LogContains("SERIALZER: SAVE DONE!!!!")) << "a loaded file is not saved again";
}

// No save is requested here: the record has to reach the file through the saves the root makes by
// itself before it is gone.
TEST(SaveFile, AFullRecordComesBackFromTheFileUnchanged) {
    GameHost game;
    TheDataManager& first = game.CreateDataRoot();
    first.THE_DATA_PLAYER = FullRecord();
    game.host.scene().Destroy(first.gameObject());  // the live root saves as it goes
    game.host.Frames(1);
    // Proves that the next root is the real one and has to load from the file, not a duplicate
    // beside a root that still holds the record in memory.
    EXPECT_EQ(TheDataManager::Instance, nullptr);

    game.CreateDataRoot();
    EXPECT_EQ(XmlOf(GameHost::Player()), XmlOf(FullRecord()));
}

// Each case breaks loading at a different stage: decoding, decryption, parsing, or the check of a
// name, a number or the root element. The outcome must be the same for all of them: a fresh
// record, the exact bytes kept in ".damaged", and a save path that can be written again.
TEST(SaveFile, AnUnreadableSaveIsKeptAsideAndReplacedByTheNextSave) {
    const std::string validXml = XmlOf(FullRecord());
    std::string unknownWeapon = validXml;
    // The first match lies in the ownership list, which comes before WEAPON_IN_USE, so the unknown
    // name is met inside a list entry. The 9 is the length of "weapon_14".
    unknownWeapon.replace(unknownWeapon.find("weapon_14"), 9, "weapon_99");
    std::string badNumber = validXml;
    // The bad character sits in the middle, so a reader that stops at the first non-digit would
    // wrongly accept 12.
    badNumber.replace(badNumber.find("123456"), 6, "12x456");
    std::string tooBig = validXml;
    // 2147483648 is 2^31, one more than the largest 32-bit signed integer.
    tooBig.replace(tooBig.find("123456"), 6, "2147483648");
    std::string wrongRoot = validXml;
    // Both tags are renamed, the opening one of 14 characters and the closing one of 16, so the
    // text stays well-formed and the root's name is the sole reason to refuse it.
    wrongRoot.replace(wrongRoot.find("<ThePlayerData"), 14, "<PlayerRecord");
    wrongRoot.replace(wrongRoot.rfind("</ThePlayerData>"), 16, "</PlayerRecord>");

    // Half of this file serves as the truncated case; the altered XML texts below are encrypted
    // with the same valid key, so they decrypt properly and fail at a later stage.
    const std::string validFile = *TheEncryptionManager::EncryptData(validXml, kKey, nullptr);
    struct Case {
        const char* what;
        std::string content;
    };
    const Case cases[] = {
        {"damaged bytes", "\x01\x02 not a save \xff\xfe"},
        {"truncated", validFile.substr(0, validFile.size() / 2)},
        {"plain XML", validXml},
        {"another key", *TheEncryptionManager::EncryptData(validXml, "some other key text!", nullptr)},
        {"unknown enumeration text", *TheEncryptionManager::EncryptData(unknownWeapon, kKey, nullptr)},
        {"malformed number", *TheEncryptionManager::EncryptData(badNumber, kKey, nullptr)},
        {"number beyond 32 bits", *TheEncryptionManager::EncryptData(tooBig, kKey, nullptr)},
        {"another root element", *TheEncryptionManager::EncryptData(wrongRoot, kKey, nullptr)},
        {"an empty file", ""},
    };
    for (const Case& c : cases) {
        // A new host for each case, so that a ".damaged" file or a log line from the previous case
        // cannot satisfy the checks.
        GameHost game;
        GameHost::MarkReturningPlayer();
        ASSERT_TRUE(engine::WriteFileAtomically(game.SavePath(), c.content));
        TheDataManager& root = game.CreateDataRoot();

        EXPECT_EQ(XmlOf(root.THE_DATA_PLAYER), XmlOf(ThePlayerData())) << c.what;
        // Read before the test saves anything. The empty file counts as well: it is a damaged
        // save, not a missing one, and its copy is empty too.
        EXPECT_EQ(engine::ReadWholeFile(game.SavePath() + ".damaged"), c.content) << c.what << ": kept at the moment the load failed";
        EXPECT_TRUE(game.host.LogContains(game.SavePath() + ".damaged")) << c.what;
        EXPECT_FALSE(game.host.LogContains("SERIALZER: GET PLAYER DATA DONE!")) << c.what;

        // Any value other than the fresh one will do; finding it in the file shows that this save
        // was written and not an earlier one.
        root.THE_DATA_PLAYER.iCoin = 5;
        ASSERT_TRUE(root.SaveDataPlayer()) << c.what;
        const auto saved = RecordInFile(game.SavePath());
        ASSERT_TRUE(saved) << c.what << ": the next save is valid";
        EXPECT_EQ(saved->iCoin, 5) << c.what;
    }
}

TEST(SaveFile, TheNewestDamagedFileIsTheOneKept) {
    GameHost game;
    GameHost::MarkReturningPlayer();
    ASSERT_TRUE(engine::WriteFileAtomically(game.SavePath(), "first damage"));
    TheDataManager& first = game.CreateDataRoot();
    game.host.scene().Destroy(first.gameObject());
    game.host.Frames(1);
    // Written after the first root is gone, because a live root saves by itself and could replace
    // these bytes before they are loaded.
    ASSERT_TRUE(engine::WriteFileAtomically(game.SavePath(), "second damage"));
    game.CreateDataRoot();
    EXPECT_EQ(engine::ReadWholeFile(game.SavePath() + ".damaged"), "second damage");
}

TEST(SaveFile, AFailedSaveKeepsThePreviousFileIsLoggedOnceAndIsRetriedEverySecond) {
    GameHost game;
    TheDataManager& root = game.CreateDataRoot();
    const auto before = engine::ReadWholeFile(game.SavePath());
    ASSERT_TRUE(before);
    game.host.ClearLog();
    {
        // The limit lasts until the end of this block. An encrypted record is far longer than 64
        // bytes, so writing one cannot succeed while the limit is in force.
        const FileSizeLimit diskFull(64);
        root.THE_DATA_PLAYER.iCoin = 999;
        EXPECT_FALSE(root.SaveDataPlayer());
        EXPECT_FALSE(root.SaveDataPlayer()) << "the next change tries again";
        // Long enough for the one-second retry to fail more than once, which the single log line
        // checked below must survive.
        game.host.Seconds(2.5);
        EXPECT_EQ(engine::ReadWholeFile(game.SavePath()), before);
    }
    EXPECT_FALSE(game.host.LogContains("SERIALZER: SAVE DONE!!!!"));
    EXPECT_EQ(game.host.LogCount("SERIALZER: SAVE FAILED"), 1) << "the same failure is logged once, however often it recurs";
    // Taking the message also clears it, so the second call further down comes back empty.
    const auto told = engine::SaveProblem::TakeUntold();
    ASSERT_TRUE(told);
    EXPECT_NE(told->find("PlayerData.xml cannot be written"), std::string::npos) << *told;
    EXPECT_FALSE(engine::SaveProblem::TakeUntold()) << "the player is told once";

    // Space again: the retry, not a further change, writes the progress, within a second.
    game.host.Frames(3);
    EXPECT_EQ(engine::ReadWholeFile(game.SavePath()), before) << "no attempt every frame";
    game.host.Seconds(1.0);
    EXPECT_TRUE(game.host.LogContains("SERIALZER: SAVE DONE!!!!"));
    // The retry writes the record as it is in memory: 999 was set during the failure and was not
    // set again.
    EXPECT_EQ(RecordInFile(game.SavePath())->iCoin, 999);

    // A record that cannot be written (a value no member names) fails the same way.
    root.THE_DATA_PLAYER.HAT_N_USE = static_cast<E::HAT>(42);
    EXPECT_FALSE(root.SaveDataPlayer());
    EXPECT_EQ(RecordInFile(game.SavePath())->iCoin, 999);

    root.PATH_OF_PLAYER_DATA_XML.clear();
    EXPECT_FALSE(root.SaveDataPlayer()) << "no path, nothing written";
    root.THE_DATA_PLAYER.HAT_N_USE = E::HAT::none;
}

TEST(SaveFile, ASecondDataRootDestroysItselfWithoutLoadingOrSaving) {
    GameHost game;
    TheDataManager& first = game.CreateDataRoot();
    // Makes memory and file differ, so a reload by the duplicate would change the coins back and a
    // save by it would change the file.
    first.THE_DATA_PLAYER.iCoin = 4321;  // changed in memory, not saved yet
    const auto fileBefore = engine::ReadWholeFile(game.SavePath());
    game.host.ClearLog();

    TheDataManager& second = game.CreateDataRoot();
    // The handle has to be taken before the frame runs; afterwards the second root no longer
    // exists and the plain reference must not be used. The handle tests false once its object is
    // destroyed.
    const engine::Ref<engine::GameObject> secondObject(second.gameObject());
    game.host.Frames(1);

    EXPECT_FALSE(secondObject);
    EXPECT_EQ(TheDataManager::Instance, &first);
    EXPECT_FALSE(game.host.LogContains(game.SavePath())) << "the duplicate did not load";
    EXPECT_FALSE(game.host.LogContains("SERIALZER")) << "nor save";
    EXPECT_EQ(engine::ReadWholeFile(game.SavePath()), fileBefore);
    EXPECT_EQ(first.THE_DATA_PLAYER.iCoin, 4321);
}

TEST(SaveFile, ResetGameWipesSettingsAndProgress) {
    GameHost game;
    // ResetGame leaves a scene load pending, so the scene is registered beforehand; an empty
    // builder is enough because no frame runs afterwards.
    game.host.scene().RegisterSceneBuilder("Menu", [](engine::Scene&) {});
    TheDataManager& root = game.CreateDataRoot();
    root.THE_DATA_PLAYER = FullRecord();
    root.SaveDataPlayer();
    engine::PlayerPrefs::SetInt("Sound", 1);

    root.ResetGame();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Sound"));
    // The settings were wiped, yet the flag is back at 1: the reset ends in the state a first
    // launch leaves, and the next start loads the new save.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("firsttime"), 1);
    EXPECT_EQ(XmlOf(root.THE_DATA_PLAYER), XmlOf(ThePlayerData()));
    EXPECT_EQ(XmlOf(*RecordInFile(game.SavePath())), XmlOf(ThePlayerData()));
    EXPECT_FALSE(engine::FileExists(game.SavePath() + ".old")) << "the player asked for this: nothing is kept";
    EXPECT_TRUE(game.host.scene().IsLoadPending());
}

// Reading HIGH_SCORE can raise the current mode's best score, and a real raise posts OnHighScore.
// FullRecord repeats the stored 8000, so nothing is posted; in the edited fresh record 600 beats
// the campaign's 0, so the score becomes 600 and one event is posted.
TEST(SaveFile, AHigherHighScoreElementAnnouncesItselfWhileLoading) {
    struct Counter {
        int posts = 0;
        void On() { ++posts; }
    } counter;
    TheEventManager::OnHighScore.Subscribe<&Counter::On>(&counter);
    EXPECT_TRUE(PlayerDataSerializer::FromXml(XmlOf(FullRecord())).has_value());
    EXPECT_EQ(counter.posts, 0) << "a file the game wrote repeats the stored values and raises nothing";

    std::string xml = XmlOf(ThePlayerData());
    // The 26 is the length of the whole element, tags included. iCampaint_HighScore stays 0 in the
    // text, so the 600 can come from this element alone.
    xml.replace(xml.find("<HIGH_SCORE>0</HIGH_SCORE>"), 26, "<HIGH_SCORE>600</HIGH_SCORE>");
    const auto record = PlayerDataSerializer::FromXml(xml);
    // Comes before the ASSERT, which may leave the test early: the event would otherwise keep a
    // pointer to a local counter that no longer exists.
    TheEventManager::OnHighScore.Unsubscribe<&Counter::On>(&counter);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->iCampaint_HighScore, 600);
    EXPECT_EQ(counter.posts, 1);
}
