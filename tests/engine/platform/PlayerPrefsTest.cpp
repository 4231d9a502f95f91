/*
 * Checks that settings outlive being dropped from memory, and what happens when their file is
 * damaged, cannot be written or is shielded by a scratch. PlayerPrefs is reached through static
 * calls, so a test that must prove something is on disk calls Save, then Unload, and only then
 * reads. Each test creates its TestHost before it touches a path or a preference. FileSizeLimit
 * makes writes fail while it is in scope.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "StorageFaults.h"
#include "TestHost.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"

using engine::PlayerPrefs;

TEST(PlayerPrefs, ValuesSurviveARestart) {
    TestHost host;
    PlayerPrefs::SetInt("Sound", 0);
    PlayerPrefs::SetFloat("volume", 0.25f);
    // The space, ampersand, newline and quotes must come back unchanged, so the file format has to
    // escape them.
    PlayerPrefs::SetString("Wallet", "a b&c\n\"d\"");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Unload();
    EXPECT_EQ(PlayerPrefs::GetInt("Sound", 1), 0);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("Wallet"), "a b&c\n\"d\"");
    // A stored 0 is told apart from a missing key: Sound reads 0 although its default is 1, while
    // Music falls back to its default.
    EXPECT_FALSE(PlayerPrefs::HasKey("Music"));
    EXPECT_EQ(PlayerPrefs::GetInt("Music", 1), 1);
    // A value of another type reads as absent, as the typed getters promise.
    EXPECT_EQ(PlayerPrefs::GetInt("Wallet", 9), 9);
    PlayerPrefs::DeleteKey("Sound");
    PlayerPrefs::Save();
    PlayerPrefs::Unload();
    EXPECT_FALSE(PlayerPrefs::HasKey("Sound"));
    EXPECT_TRUE(PlayerPrefs::HasKey("Wallet"));
}

TEST(PlayerPrefs, DamagedFileStartsEmptyIsKeptAsideAndIsReplacedByTheNextSave) {
    // Three kinds of damage: JSON cut short, valid JSON that is an array instead of an object, and
    // bytes that are not JSON.
    for (const std::string damaged : {"{\"Sound\": 1", "[1, 2, 3]", "\x01\x02 not json"}) {
        TestHost host;
        const std::string path = engine::Paths::SettingsFile();
        ASSERT_TRUE(engine::WriteFileAtomically(path, damaged));
        EXPECT_EQ(PlayerPrefs::GetInt("Sound", 7), 7) << damaged;
        EXPECT_EQ(engine::ReadWholeFile(path + ".damaged").value_or(""), damaged);
        EXPECT_TRUE(host.LogContains("is damaged"));
        PlayerPrefs::SetInt("Sound", 1);
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Unload();
        EXPECT_EQ(PlayerPrefs::GetInt("Sound", 7), 1);
    }
}

TEST(PlayerPrefs, AFailedSaveIsRetriedOnTheNextChangeOrASecondLaterNotEveryFrame) {
    TestHost host;
    const std::string path = engine::Paths::SettingsFile();
    PlayerPrefs::SetString("Wallet", "linked");
    {
        const FileSizeLimit diskFull(4);
        EXPECT_FALSE(PlayerPrefs::SaveIfChanged());
        // Still inside the wait after the first failure, so the second call returns false without
        // trying. That is why the log holds one line, not two.
        host.Frames(30);
        EXPECT_FALSE(PlayerPrefs::SaveIfChanged());
    }
    EXPECT_EQ(host.LogCount("not saved"), 1);
    host.Frames(1);
    // The limit is lifted by now, so false together with a missing file shows that no write was
    // tried, not that one failed again.
    EXPECT_FALSE(PlayerPrefs::SaveIfChanged()) << "the second has not passed yet";
    EXPECT_FALSE(engine::FileExists(path));
    PlayerPrefs::SetString("Wallet", "linked again");
    EXPECT_TRUE(PlayerPrefs::SaveIfChanged()) << "a change tries at once";
    EXPECT_EQ(engine::ReadFile(path).status, engine::ReadStatus::Read);
}

TEST(Files, FailedAtomicWriteLeavesTheOldFileAndNoTemporary) {
    TestHost host;
    const std::string path = host.dataDir() + "/save.txt";
    ASSERT_TRUE(engine::WriteFileAtomically(path, "old"));
    std::string error;
    {
        // The new text has 14 characters and cannot fit in 4 bytes; "old" was written before the
        // limit applied.
        const FileSizeLimit diskFull(4);
        EXPECT_FALSE(engine::WriteFileAtomically(path, "new and longer", &error));
    }
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(engine::ReadWholeFile(path).value_or(""), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(host.dataDir()), {}), 1) << "the temporary is gone";
}

TEST(PlayerPrefs, AScratchWritesNothingAndEndsWithTheValuesItBeganWith) {
    TestHost host;
    PlayerPrefs::SetString("Music", "on");
    ASSERT_TRUE(PlayerPrefs::Save());
    const auto before = engine::ReadWholeFile(engine::Paths::SettingsFile());
    PlayerPrefs::BeginScratch();
    PlayerPrefs::SetString("Music", "off");
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("Extra", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("Extra"), 3) << "reads see the scratch's values";
    // Both calls report success although nothing is written, so code that saves during a scratch
    // behaves as usual.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(PlayerPrefs::SaveIfChanged());
    EXPECT_EQ(engine::ReadWholeFile(engine::Paths::SettingsFile()), before);
    PlayerPrefs::EndScratch();
    EXPECT_EQ(PlayerPrefs::GetString("Music"), "on");
    EXPECT_FALSE(PlayerPrefs::HasKey("Extra"));
    PlayerPrefs::SetString("Music", "off");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Unload();
    EXPECT_EQ(PlayerPrefs::GetString("Music"), "off") << "saves write again once it is over";
}
