/*
 * Covers what the engine relies on for its files: bounded reads, atomic writes with fixed
 * permissions, clean-up of temporaries, depth-limited JSON, the instance lock and log rotation.
 * Real files, a FIFO and a device link are made in the data folder of a TestHost, and results are
 * checked through the engine calls and the file system itself. Where a limit matters, the tests go
 * to its edge and one step past it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "StorageFaults.h"
#include "TestHost.h"
#include "engine/core/Log.h"
#include "engine/platform/Config.h"
#include "engine/platform/Files.h"
#include "engine/platform/InstanceLock.h"
#include "engine/platform/JsonText.h"

namespace fs = std::filesystem;

namespace {

mode_t ModeOf(const std::string& path) {
    struct stat info{};
    ::stat(path.c_str(), &info);
    // The mask drops the file type and leaves the permission bits together with set-user-ID,
    // set-group-ID and sticky. A failed stat leaves the zeroed struct, so the result is 0.
    return info.st_mode & 07777;
}

// Builds lists within lists: 2 gives "[[]]", which is two levels deep.
std::string Nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

}  // namespace

TEST(Files, ReadingTellsAMissingFileFromOneThatCannotBeRead) {
    TestHost host;
    const std::string dir = host.dataDir();
    ASSERT_TRUE(engine::WriteFileAtomically(dir + "/plain", "twelve bytes"));
    ASSERT_TRUE(engine::EnsureDirectory(dir + "/folder"));
    // Opening a FIFO for reading normally blocks until a writer comes, and /dev/zero never ends.
    // Both must be turned down by their file type, as a plain read would hang or run on until its
    // limit.
    ASSERT_EQ(::mkfifo((dir + "/fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir + "/device");
    struct Case {
        const char* what;
        std::string path;
        std::size_t maxBytes;
        engine::ReadStatus status;
        std::string error;
    };
    // "twelve bytes" is 12 bytes long, so a limit of 11 is one too small. A missing file is its
    // own status and carries no error text.
    const Case cases[] = {
        {"a regular file", dir + "/plain", 64, engine::ReadStatus::Read, ""},
        {"no file", dir + "/none", 64, engine::ReadStatus::Missing, ""},
        {"a folder", dir + "/folder", 64, engine::ReadStatus::Unreadable, "not a regular file"},
        {"a FIFO without a writer", dir + "/fifo", 64, engine::ReadStatus::Unreadable, "not a regular file"},
        {"an endless device", dir + "/device", 64, engine::ReadStatus::Unreadable, "not a regular file"},
        {"a file over the limit", dir + "/plain", 11, engine::ReadStatus::Unreadable, "larger than 11 bytes"},
    };
    for (const Case& c : cases) {
        const engine::FileRead file = engine::ReadFile(c.path, c.maxBytes);
        EXPECT_EQ(file.status, c.status) << c.what;
        EXPECT_EQ(file.error, c.error) << c.what;
        EXPECT_EQ(file.content, c.status == engine::ReadStatus::Read ? "twelve bytes" : "") << c.what;
    }
    // From here to the end of the scope reads fail, so it must come after the table. A read that
    // breaks off has to report the system's error and not pass for a missing or shorter file.
    const FailingReads failing;
    const engine::FileRead partWay = engine::ReadFile(dir + "/plain");
    EXPECT_EQ(partWay.status, engine::ReadStatus::Unreadable);
    EXPECT_EQ(partWay.error, "Input/output error");
}

TEST(Files, NewFilesArePrivateAndARewriteKeepsTheFilesMode) {
    TestHost host;
    const std::string path = host.dataDir() + "/file";
    ASSERT_TRUE(engine::WriteFileAtomically(path, "one"));
    EXPECT_EQ(ModeOf(path), 0600u);
    ::chmod(path.c_str(), 0640);
    // The second write must carry over the 0640 set in between; falling back to the 0600 of a new
    // file would take away the group's access.
    ASSERT_TRUE(engine::WriteFileAtomically(path, "two"));
    EXPECT_EQ(ModeOf(path), 0640u);
    EXPECT_EQ(engine::ReadWholeFile(path), "two");
}

TEST(Files, OnlyTheTemporariesOfKilledWritesAreRemoved) {
    TestHost host;
    const std::string dir = host.dataDir();
    // A temporary ends in ".tmp." and six characters. The other names come close: one has no
    // suffix and one has seven characters after the last dot.
    for (const char* name : {"PlayerData.xml.tmp.a1B2c3", "PlayerData.xml", "notes.tmp", "notes.tmp.longer1"}) {
        ASSERT_TRUE(engine::WriteFileAtomically(dir + "/" + name, "x"));
    }
    engine::RemoveLeftOverTemporaries(dir);
    EXPECT_FALSE(fs::exists(dir + "/PlayerData.xml.tmp.a1B2c3"));
    for (const char* kept : {"PlayerData.xml", "notes.tmp", "notes.tmp.longer1"}) EXPECT_TRUE(fs::exists(dir + "/" + kept)) << kept;
}

TEST(JsonText, NestingPastTheLimitIsRefusedAndARewriteStaysTheSizeOfItsData) {
    std::string error;
    // The limit itself is still allowed: 64 levels parse and 65 do not.
    EXPECT_TRUE(engine::ParseJson(Nested(engine::kMaxJsonDepth), &error)) << error;
    EXPECT_FALSE(engine::ParseJson(Nested(engine::kMaxJsonDepth + 1), &error));
    EXPECT_EQ(error, "objects and lists nest deeper than 64 levels");
    EXPECT_FALSE(engine::ParseJson(Nested(100000), &error)) << "refused while parsing, without a crash";
    EXPECT_FALSE(engine::ParseJsonObject("[1]", &error));
    EXPECT_EQ(error, "the top level must be an object");

    // The outer object is one level and the lists add 63, which makes exactly 64.
    const std::string deep = R"({"a": )" + Nested(engine::kMaxJsonDepth - 1) + R"(, "b": "text"})";
    const auto object = engine::ParseJsonObject(deep, &error);
    ASSERT_TRUE(object) << error;
    const std::string written = engine::WriteJsonObjectLines(*object);
    // Only 8 bytes of growth are allowed for line breaks and spacing. Indenting each level on
    // lines of its own would make the text grow with the square of the depth.
    EXPECT_LE(written.size(), deep.size() + 8);
    EXPECT_EQ(engine::ParseJsonObject(written, &error), object);
}

TEST(Config, ADeeplyNestedOverlayStopsTheStartWithAMessage) {
    TestHost host;
    const std::string shipped = host.dataDir() + "/shipped.json", overlay = host.dataDir() + "/config.json";
    ASSERT_TRUE(engine::WriteFileAtomically(shipped, R"({"saveFileKey": "copperlanterns7391"})"));
    ASSERT_TRUE(engine::WriteFileAtomically(overlay, R"({"saveFileKey": )" + Nested(100000) + "}"));
    std::string error;
    EXPECT_FALSE(engine::Config::Load(shipped, overlay, &error));
    // The shipped file is sound, so the message must start with the overlay's path for the user to
    // know which file to mend.
    EXPECT_EQ(error, overlay + ": objects and lists nest deeper than 64 levels");
}

TEST(InstanceLock, OneHolderAtATime) {
    TestHost host;
    const std::string path = host.dataDir() + "/lock";
    {
        const engine::InstanceLock first(path);
        EXPECT_EQ(first.state(), engine::InstanceLock::State::Held);
        // Both locks live in one process, so the lock has to conflict between two objects and not
        // just between two processes.
        const engine::InstanceLock second(path);
        EXPECT_EQ(second.state(), engine::InstanceLock::State::Busy);
    }
    // The inner scope has destroyed both objects, and the same path can be taken again.
    EXPECT_EQ(engine::InstanceLock(path).state(), engine::InstanceLock::State::Held) << "released with its holder";
}

TEST(Log, TheFileRotatesPastAMegabyteKeepingOneOlderFile) {
    TestHost host;
    const std::string path = host.dataDir() + "/arcfall.log";
    ASSERT_TRUE(engine::Log::OpenFile(path));
    const std::string line(1000, 'x');
    // At 1001 bytes a line with its newline, the 1048th line takes the file to 1,049,048 bytes,
    // past the limit of 1,048,576. So 3000 lines rotate twice, and the second rotation must
    // replace the older file instead of adding a ".2".
    for (int i = 0; i < 3000; ++i) engine::Log::Info(line);
    engine::Log::OpenFile({});
    EXPECT_LE(fs::file_size(path), std::uintmax_t(1) << 20);
    EXPECT_GE(fs::file_size(path + ".1"), std::uintmax_t(1) << 20);
    // A file is rotated only once it has reached the limit, so the older one may exceed it by at
    // most the last line and its newline.
    EXPECT_LE(fs::file_size(path + ".1"), (std::uintmax_t(1) << 20) + line.size() + 1);
    EXPECT_FALSE(fs::exists(path + ".2"));
}
