/*
 * Records bot battles and plays the files back in the built program, then feeds it files it must
 * refuse. RecordedRun makes the recordings that both tests build on; the first compares the battle
 * line of each playback with the recorded one, the second alters the bytes of a good recording and
 * looks for the matching message. A refusal must exit with 1.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Keeps only the battle lines, so other output does not disturb the comparisons.
std::vector<std::string> Lines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("battle ")) lines.push_back(line);
    }
    return lines;
}

/// Two bot battles from the menu, recorded to data/run.arcreplay (so as run-1 and run-2).
struct RecordedRun {
    // Declared before run and used by the constructor both as the data folder and as the place for
    // the recordings.
    std::string data = FreshDataDir();
    ProgramRun run;
    RecordedRun() {
        run = RunArcfall({"--headless", "--bot", "--battles", "2", "--seed", "3", "--mode", "nightmare", "--level", "2", "--data-dir",
                          data, "--record", data + "/run.arcreplay"});
    }
    ~RecordedRun() { fs::remove_all(data); }
    std::string Replay(int battle) const { return data + "/run-" + std::to_string(battle) + ".arcreplay"; }
};

}  // namespace

TEST(Replay, ARecordedBotBattlePlaysBackHeadlessToTheSameBattleLineAndLeavesTheSaveAlone) {
    RecordedRun recorded;
    ASSERT_EQ(recorded.run.exitCode, 0) << recorded.run.err;
    const auto lines = Lines(recorded.run.out);
    ASSERT_EQ(lines.size(), 2u) << recorded.run.out;
    // With more than one battle the given name itself is not used: the files are run-1.arcreplay
    // and run-2.arcreplay.
    EXPECT_FALSE(fs::exists(recorded.data + "/run.arcreplay")) << "several battles are numbered";
    // Every battle is also kept in the data folder.
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(recorded.data + "/replays")) kept += entry.path().extension() == ".arcreplay";
    EXPECT_EQ(kept, 2);

    for (int battle = 1; battle <= 2; ++battle) {
        SCOPED_TRACE(battle);
        // A new folder for each playback, so that the save checked below can only come from this
        // run.
        const std::string data = FreshDataDir();
        const ProgramRun played = RunArcfall({"--headless", "--replay", recorded.Replay(battle), "--data-dir", data});
        // Exit status 0: every checksum of the recording matched on the way.
        EXPECT_EQ(played.exitCode, 0) << played.err;
        // The whole line must agree, with score, coins, shots and frames, not just the result.
        EXPECT_EQ(Lines(played.out), std::vector<std::string>{lines[size_t(battle - 1)]});
        // The playback's record is a separate one: the save on disk is the fresh first-launch one.
        const std::string save = ReadSaveXml(data + "/PlayerData.xml");
        // The recording was made on nightmare level 2, so a playback that leaked into the save
        // would show here or in the coins.
        EXPECT_NE(save.find("<iNightmare_CurrentLevel>1</iNightmare_CurrentLevel>"), std::string::npos) << save;
        EXPECT_NE(save.find("<iCoin>200</iCoin>"), std::string::npos) << save;
        fs::remove_all(data);
    }
}

TEST(Replay, ADamagedOrForeignFileIsRefusedWithAMessageAndNoBattle) {
    RecordedRun recorded;
    ASSERT_EQ(recorded.run.exitCode, 0) << recorded.run.err;
    const std::string good = FileBytes(recorded.Replay(1));
    std::string foreign = good;
    // The game version follows the mark (8 bytes) and the format version (2): its length, then the text.
    const std::string version = ARCFALL_VERSION;
    // The mark fills bytes 0 to 7, the format version 8 and 9 and the length byte 10, so the text
    // starts at 11. Stopping here if the layout differs keeps the next line from altering some
    // other field.
    ASSERT_EQ(foreign.substr(11, version.size()), version);
    // Changes one digit and keeps the length, so that the version is the only thing wrong: a
    // leading 1 becomes 9, and a leading 9 becomes 8.
    foreign[11] = foreign[11] == '9' ? '8' : '9';
    const std::string otherVersion = std::string(1, foreign[11]) + version.substr(1);
    const struct Case {
        const char* name;
        std::string bytes;
        std::string says;
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 2), "the file ends inside"},
        {"empty", "", "it does not begin with the replay mark"},
        {"not a replay", "<?xml version=\"1.0\"?>", "it does not begin with the replay mark"},
        {"another version", foreign, "recorded by Arcfall " + otherVersion + ", this is Arcfall " + version},
        {"trailing bytes", good + "x", "bytes follow the last checksum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = recorded.data + "/case.arcreplay";
        WriteBytes(path, c.bytes);
        // The folder for these runs lies inside the recorded one, so the fixture's destructor
        // removes it as well.
        const ProgramRun played = RunArcfall({"--headless", "--replay", path, "--data-dir", recorded.data + "/play"});
        EXPECT_EQ(played.exitCode, 1);
        EXPECT_NE(played.err.find("cannot play " + path + ": not a replay this game can play: " + c.says), std::string::npos) << played.err;
        EXPECT_TRUE(Lines(played.out).empty());
    }
    // A file too big for a replay is refused before it is read.
    const std::string huge = recorded.data + "/huge.arcreplay";
    WriteBytes(huge, good);
    // 17 MiB is 17825792 bytes, just over the limit of 16777216. The file still begins as a good
    // recording, so its size is what must get it refused.
    fs::resize_file(huge, 17u << 20);
    const ProgramRun tooBig = RunArcfall({"--headless", "--replay", huge, "--data-dir", recorded.data + "/play"});
    EXPECT_EQ(tooBig.exitCode, 1);
    EXPECT_NE(tooBig.err.find("larger than 16777216 bytes"), std::string::npos) << tooBig.err;
    // The replay itself is a good one here, so only the combination with the bot can be the reason
    // for the refusal.
    const ProgramRun withBot = RunArcfall({"--headless", "--bot", "--replay", recorded.Replay(1), "--data-dir", recorded.data + "/play"});
    EXPECT_EQ(withBot.exitCode, 1);
    EXPECT_NE(withBot.err.find("does not go with --bot"), std::string::npos) << withBot.err;
}
