/*
 * Starts the bot without naming a scene, mode or level, so it has to find its own way from the
 * menu into two campaign battles, and counts the complete battle lines in the output.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "ProgramRun.h"

TEST(Bot, StartedAtTheMenuPlaysTwoBattlesThroughIt) {
    const std::string data = FreshDataDir();
    const ProgramRun run = RunArcfall({"--headless", "--bot", "--battles", "2", "--seed", "7", "--data-dir", data});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    static const std::regex kLine(R"(battle mode=campain level=(\d+) result=(victory|gameover) score=\d+ coins=\+\d+ shots=\d+ frames=\d+ equip=\w+,\w+,\w+,\w+\n)");
    const auto lines = std::distance(std::sregex_iterator(run.out.begin(), run.out.end(), kLine), std::sregex_iterator());
    EXPECT_EQ(lines, 2) << run.out;
    std::filesystem::remove_all(data);
}
