// A player's files are never lost: whatever the save or the settings file turns out to be at start,
// the bytes that were there stay somewhere in the data folder, and nothing good is saved over.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "StorageFaults.h"
#include "data/PlayerDataSerializer.h"
#include "data/StoredNames.h"
#include "data/TheEncryptionManager.h"
#include "engine/platform/Config.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SaveProblem.h"

namespace fs = std::filesystem;

namespace {

/// A save with progress worth keeping.
std::string GoodSave() {
    ThePlayerData record;
    // Level 9 is checked again by the settings test, where it shows that this save was loaded and
    // not replaced by a fresh record.
    record.iCampaint_CurrentLevel = 9;
    record.iCoin = 4321;
    return *TheEncryptionManager::EncryptData(*PlayerDataSerializer::ToXml(record));
}

// Compares whole contents and ignores names, so a test need not know where a copy went. Subfolders
// are not searched. The file type is tested first because opening a FIFO to read it could block.
bool FolderHolds(const std::string& folder, const std::string& bytes) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && engine::ReadWholeFile(entry.path().string()) == bytes) return true;
    }
    return false;
}

/// One start of the game on the folder: load, play a little (a change that saves), quit.
void PlayOnce(GameHost& game) {
    TheDataManager& root = game.CreateDataRoot();
    // Changing the record gives the save something new to write, so a start that wrongly replaces
    // the old file is sure to leave different bytes.
    root.THE_DATA_PLAYER.iCoin += 10;
    root.SaveDataPlayer();
    game.host.Frames(2);
    game.host.scene().Destroy(root.gameObject());
    game.host.Frames(1);
}

// The condition a start runs under. None means that the state of the folder, or the key, is the
// whole problem.
enum class Fault { None, Unprivileged, FailingReads };

// The before function runs with normal rights and working reads; the fault is applied afterwards
// and just for the time the game runs.
struct SaveCase {
    const char* what;
    Fault fault;
    /// Puts the folder in its state before each start (0, 1, ...); returns the bytes that must survive.
    std::function<std::vector<std::string>(GameHost&, int start)> before;
    int starts = 1;
    /// Whether the game may not write the save file at all in this case.
    bool untouchable = true;
};

}  // namespace

TEST(SaveSafety, NoSaveLoadCaseLosesTheBytesThatWereThere) {
    const std::string good = GoodSave();
    // Long enough to be accepted as a key, so the start goes ahead and fails at decrypting the
    // save, not at the setting.
    const std::string wrongKey = "another key text, 16+";
    const SaveCase cases[] = {
        {"unreadable (mode 000)", Fault::Unprivileged,
         [&](GameHost& game, int) {
             // EXPECT is used in these functions because ASSERT cannot leave a function that
             // returns a value.
             EXPECT_TRUE(engine::WriteFileAtomically(game.SavePath(), good));
             ::chmod(game.SavePath().c_str(), 0);
             return std::vector<std::string>{good};
         }},
        {"a read that fails part-way", Fault::FailingReads,
         [&](GameHost& game, int) {
             EXPECT_TRUE(engine::WriteFileAtomically(game.SavePath(), good));
             return std::vector<std::string>{good};
         }},
        {"a FIFO in its place", Fault::None,
         [&](GameHost& game, int) {
             // A FIFO holds no bytes to preserve. The case checks that the start neither waits for
             // a writer nor puts a regular file in its place.
             EXPECT_EQ(::mkfifo(game.SavePath().c_str(), 0600), 0);
             return std::vector<std::string>{};
         }},
        {"a wrong key, a battle, then the right key", Fault::None,
         [&](GameHost& game, int start) {
             // The save is planted once. The second start must find what the first one left: a
             // save made with the wrong key, which is itself damage under the right key and must
             // not push out the copy of the good one.
             if (start == 0) {
                 EXPECT_TRUE(engine::WriteFileAtomically(game.SavePath(), good));
             }
             engine::Config::Override(StoredNames::kSaveFileKey, start == 0 ? wrongKey : TheEncryptionManager::kDefaultKeyText);
             return std::vector<std::string>{good};
         },
         2, false},
        {"two damaging events in a row", Fault::None,
         [&](GameHost& game, int start) {
             // The first start gets half of the good save and the second a third, so the two
             // damaged files differ and both have to be found at the end.
             const std::string damage = good.substr(0, good.size() / (start + 2));
             EXPECT_TRUE(engine::WriteFileAtomically(game.SavePath(), damage));
             return std::vector<std::string>{damage};
         },
         2, false},
    };
    for (const SaveCase& c : cases) {
        GameHost game;
        GameHost::MarkReturningPlayer();
        std::vector<std::string> mustSurvive;
        for (int start = 0; start < c.starts; ++start) {
            // The bytes are collected over the starts and checked after the last one, so a later
            // start may not destroy what an earlier one kept.
            for (std::string& bytes : c.before(game, start)) mustSurvive.push_back(std::move(bytes));
            // Holds the status as well as the content. A file that cannot be read has the same
            // failure status before and after, which still shows that no readable file took its
            // place.
            const auto fileBefore = engine::ReadFile(game.SavePath());
            {
                std::optional<AsUnprivilegedUser> unprivileged;
                if (c.fault == Fault::Unprivileged) {
                    unprivileged.emplace(std::vector<std::string>{game.host.dataDir(), game.SavePath(), engine::Paths::SettingsFile()});
                    // Mode 000 does not stop root from reading, so the switch of user is needed
                    // exactly when the test runs as root; an ordinary user is refused already.
                    ASSERT_EQ(unprivileged->dropped(), ::geteuid() == 0) << "as root, the test must read as another user";
                }
                std::optional<FailingReads> failingReads;
                if (c.fault == Fault::FailingReads) failingReads.emplace();
                PlayOnce(game);
            }
            // Where the save could not be read, the game must leave it alone and tell the player.
            // The other cases were read and found damaged, so once a copy is kept the path may be
            // written again.
            if (c.untouchable) {
                const auto fileAfter = engine::ReadFile(game.SavePath());
                EXPECT_EQ(fileAfter.status, fileBefore.status) << c.what << ": nothing was written over the save";
                EXPECT_EQ(fileAfter.content, fileBefore.content) << c.what;
                const auto told = engine::SaveProblem::TakeUntold();
                EXPECT_TRUE(told && told->find("PlayerData.xml cannot be read") != std::string::npos) << c.what << ": " << told.value_or("nothing told");
            }
        }
        ::chmod(game.SavePath().c_str(), 0600);
        // The mode was restored just above, since an ordinary user could not open the file for
        // this comparison otherwise.
        for (const std::string& bytes : mustSurvive) EXPECT_TRUE(FolderHolds(game.host.dataDir(), bytes)) << c.what << ": the bytes were lost";
        // The key override outlives the host, so it is cleared here or the next case would start
        // with it.
        engine::Config::Clear();
    }
}

// Five copies remain after seven events. The plain name holds damage 7 and each higher number is
// one event older, so ".damaged.4" holds 7 - 4 = 3, and a ".damaged.5" must not exist.
TEST(SaveSafety, DamagedCopiesAreNumberedAndTheOldestBeyondFiveIsDropped) {
    GameHost game;
    GameHost::MarkReturningPlayer();
    for (int event = 1; event <= 7; ++event) {
        ASSERT_TRUE(engine::WriteFileAtomically(game.SavePath(), "damage " + std::to_string(event)));
        PlayOnce(game);
    }
    EXPECT_EQ(engine::ReadWholeFile(game.SavePath() + ".damaged"), "damage 7") << "the newest keeps the plain name";
    EXPECT_EQ(engine::ReadWholeFile(game.SavePath() + ".damaged.4"), "damage 3");
    EXPECT_FALSE(engine::FileExists(game.SavePath() + ".damaged.5"));
}

namespace {

struct SettingsCase {
    const char* what;
    std::string content;
    /// Whether the file as it was must stay in the folder; a readable one is simply rewritten.
    bool kept;
    bool unreadable = false;
};

// Nested(2) gives {"firsttime": 1, "deep": [[]]}. The text is well-formed at any depth, but a
// parser that calls itself for each level could run out of stack at 100 000.
std::string Nested(int levels) { return R"({"firsttime": 1, "deep": )" + std::string(levels, '[') + std::string(levels, ']') + "}"; }

}  // namespace

// A settings file that exists but gives no usable first-launch flag must not be taken for a first
// launch, because that would move a good save to ".old".
TEST(SaveSafety, NoSettingsCaseMovesTheSaveAsideOrGrowsTheFile) {
    const std::string good = GoodSave();
    const SettingsCase cases[] = {
        {"damaged", R"({"firsttime":1)", true},
        {"unreadable", R"({"firsttime": 1, "Wallet": "linked-account"})", true, true},
        {"a wrong-typed first-launch flag", R"({"firsttime": "1"})", false},
        {"100 000 levels of nesting", Nested(100000), true},
    };
    for (const SettingsCase& c : cases) {
        GameHost game;
        const std::string settings = engine::Paths::SettingsFile();
        ASSERT_TRUE(engine::WriteFileAtomically(game.SavePath(), good));
        ASSERT_TRUE(engine::WriteFileAtomically(settings, c.content));
        // Done after the writing, and undone below before the test reads the file again.
        if (c.unreadable) ::chmod(settings.c_str(), 0);
        {
            std::optional<AsUnprivilegedUser> unprivileged;
            if (c.unreadable) {
                unprivileged.emplace(std::vector<std::string>{game.host.dataDir(), game.SavePath(), settings});
                ASSERT_EQ(unprivileged->dropped(), ::geteuid() == 0) << "as root, the test must read as another user";
            }
            game.StartGame();
            EXPECT_EQ(GameHost::Player().iCampaint_CurrentLevel, 9) << c.what << ": the save was loaded, not set aside";
            engine::PlayerPrefs::SetInt("Sound", 0);
            engine::PlayerPrefs::Save();
            // Drops the values held in memory, so the GetInt calls below have to read what was
            // really written to the file.
            engine::PlayerPrefs::Unload();
        }
        ::chmod(settings.c_str(), 0600);
        EXPECT_FALSE(engine::FileExists(game.SavePath() + ".old")) << c.what;
        // A small file may grow to 256 bytes as settings are added; a larger one, such as the
        // nested case, may not exceed its original size.
        EXPECT_LE(fs::file_size(settings), std::max<std::uintmax_t>(c.content.size(), 256)) << c.what << ": the rewrite stays bounded";
        EXPECT_TRUE(!c.kept || FolderHolds(game.host.dataDir(), c.content)) << c.what << ": the settings as they were are kept";
        if (c.unreadable) {
            EXPECT_EQ(engine::ReadWholeFile(settings), c.content) << "an unreadable settings file is not saved over";
        } else {
            // The fallback of 1 differs from the stored 0, so a missing setting cannot pass for a
            // saved one.
            EXPECT_EQ(engine::PlayerPrefs::GetInt("Sound", 1), 0) << c.what << ": later saves go ahead";
            EXPECT_EQ(engine::PlayerPrefs::GetInt(StoredNames::kFirstTime), 1) << c.what << ": the next start is no first launch either";
        }
    }
}

TEST(SaveSafety, AMinuteOfFailingSavesAddsNoLogLines) {
    GameHost game;
    game.StartGame();
    // Set after the start, so the game begins normally and the saves fail from here on.
    const FileSizeLimit diskFull(16);
    const auto playASecond = [&] {
        for (int frame = 0; frame < 60; ++frame) {
            // The coins and the alternating Sound value change in each frame, so both the record
            // and the settings have something to save 60 times a second.
            GameHost::Player().iCoin += 1;
            TheDataManager::SaveCurrent();
            engine::PlayerPrefs::SetInt("Sound", frame % 2);
            game.host.Frames(1);
            engine::PlayerPrefs::SaveIfChanged();
        }
    };
    playASecond();
    // The first second may log the failures once. The remaining 59 seconds bring 3540 more failing
    // frames, plus the timed retries, and must not add a line.
    const size_t linesAfterASecond = game.host.logLines().size();
    for (int second = 1; second < 60; ++second) playASecond();
    EXPECT_EQ(game.host.logLines().size(), linesAfterASecond);
}
