/*
 * Lets the bot play campaign battles in the built program and checks that the saved level and
 * coins agree with the battle lines it printed. BattlesIn turns the output into records, and the
 * tests replay the bookkeeping from level 1 and 200 coins to work out what the save must hold.
 * BotRun fixes the seed and flags, which makes two runs comparable byte for byte.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "ProgramRun.h"

namespace {

struct Battle {
    int level = 0;
    bool victory = false;
    int coins = 0;
};

// Reads each line of the output as one battle. A line of any other form fails the test and is
// skipped, so this also proves that nothing else was printed. A line with level=2 result=victory
// coins=+15 becomes {2, true, 15}, the plus sign being left out of the captured group.
std::vector<Battle> BattlesIn(const std::string& out) {
    static const std::regex kLine(
        R"(battle mode=(campain|nightmare) level=(\d+) result=(victory|gameover) score=(\d+) coins=\+(\d+) shots=(\d+) frames=(\d+) equip=\w+,\w+,\w+,\w+)");
    std::vector<Battle> battles;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        EXPECT_TRUE(std::regex_match(line, m, kLine)) << line;
        if (m.empty()) continue;
        battles.push_back({std::stoi(m[2]), m[3] == "victory", std::stoi(m[5])});
    }
    return battles;
}

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> BotRun(const std::string& data) {
    return {"--headless", "--bot", "--battles", "3", "--seed", "7", "--scene", "Gameplay",
            "--mode",     "campain", "--level", "1", "--data-dir", data};
}

}  // namespace

TEST(Bot, PlaysThreeBattlesThroughThePointerAndTheSaveHoldsWhatTheyReport) {
    const std::string data = FreshDataDir();
    const ProgramRun run = RunArcfall(BotRun(data));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The terminal holds the battle lines and nothing else: diagnostics live in the log file.
    EXPECT_EQ(run.err, "");
    const auto battles = BattlesIn(run.out);
    ASSERT_EQ(battles.size(), 3u) << run.out;

    // Each victory moves the campaign on a level; a game over replays the same one.
    int level = 1, coins = 0;
    // Victory, game over, victory must report the levels 1, 2 and 2, and leave level 3 in the
    // save.
    for (const Battle& b : battles) {
        EXPECT_EQ(b.level, level);
        if (b.victory) ++level;
        coins += b.coins;
    }
    const std::string save = ReadSaveXml(data + "/PlayerData.xml");
    EXPECT_NE(save.find("<iCampaint_CurrentLevel>" + std::to_string(level) + "</iCampaint_CurrentLevel>"), std::string::npos)
        << save;
    // A fresh record starts with 200 coins.
    EXPECT_NE(save.find("<iCoin>" + std::to_string(200 + coins) + "</iCoin>"), std::string::npos) << save;

    // A second folder is needed, as the first one now holds progress that would change the
    // battles.
    const std::string again = FreshDataDir();
    const ProgramRun second = RunArcfall(BotRun(again));
    EXPECT_EQ(second.out, run.out);
    // The same seed and flags leave the very same save file.
    EXPECT_EQ(FileText(again + "/PlayerData.xml"), FileText(data + "/PlayerData.xml"));
    std::filesystem::remove_all(data);
    std::filesystem::remove_all(again);
}

TEST(Bot, ASecondCopyOnTheSameFolderRefusesAndTheFirstsBattlesAreKept) {
    const std::string data = FreshDataDir();
    ProgramRun first;
    // The thread writes its result into first, so nothing may read that before the join.
    std::thread firstRun([&] { first = RunArcfall(BotRun(data)); });
    // The log is opened only once the folder is locked.
    for (int wait = 0; wait < 1000 && !std::filesystem::exists(data + "/arcfall.log"); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const ProgramRun second = RunArcfall({"--headless", "--frames", "5", "--data-dir", data});
    // Joined before any check that could leave the test early, because destroying a thread that is
    // still joinable ends the whole test program.
    firstRun.join();

    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.err.find("another Arcfall is running with the data folder " + data), std::string::npos) << second.err;
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // The same sums as for an undisturbed run: the refused copy must not have changed the save.
    int level = 1, coins = 0;
    for (const Battle& b : BattlesIn(first.out)) {
        if (b.victory) ++level;
        coins += b.coins;
    }
    const std::string save = ReadSaveXml(data + "/PlayerData.xml");
    EXPECT_NE(save.find("<iCampaint_CurrentLevel>" + std::to_string(level) + "</iCampaint_CurrentLevel>"), std::string::npos) << save;
    EXPECT_NE(save.find("<iCoin>" + std::to_string(200 + coins) + "</iCoin>"), std::string::npos) << save;
    std::filesystem::remove_all(data);
}
