/*
 * Runs the program with different command lines and checks what a caller can observe: the exit
 * code, both output streams and the files left in the data folder. Tests that start the game give
 * it a fresh folder and remove it at the end, so one test's files do not reach another.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "ProgramRun.h"

TEST(Program, HeadlessRunOfFixedFramesEndsCleanlyAndKeepsItsFilesInTheDataDir) {
    const std::string data = FreshDataDir();
    const ProgramRun run = RunArcfall({"--headless", "--frames", "120", "--data-dir", data, "--seed", "3"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(data + "/arcfall.log"));
    EXPECT_TRUE(std::filesystem::exists(data + "/settings.json"));
    std::filesystem::remove_all(data);
}

TEST(Program, DiagnosticLinesGoToTheLogFileAndReachTheTerminalOnlyWhenAskedFor) {
    constexpr const char* kSaved = "SERIALZER: SAVE DONE!!!!";
    const std::string quiet = FreshDataDir();
    const ProgramRun run = RunArcfall({"--headless", "--frames", "30", "--data-dir", quiet});
    EXPECT_EQ(run.exitCode, 0);
    // Both streams must be completely empty, so one stray line without --verbose is enough to
    // fail.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    std::ifstream in(quiet + "/arcfall.log");
    const std::string log(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(log.find(kSaved), std::string::npos) << log;

    const std::string verbose = FreshDataDir();
    const ProgramRun echoed = RunArcfall({"--headless", "--frames", "30", "--data-dir", verbose, "--verbose"});
    EXPECT_NE(echoed.err.find(kSaved), std::string::npos) << echoed.err;
    // Compares the whole error stream, so a line from any channel other than the one asked for
    // fails the test too.
    const ProgramRun channel = RunArcfall({"--headless", "--frames", "30", "--data-dir", verbose, "--log", "random", "--seed", "5"});
    EXPECT_EQ(channel.err, "[random] seed 5\n");
    std::filesystem::remove_all(quiet);
    std::filesystem::remove_all(verbose);
}

TEST(Program, VersionAndHelpAnswerWithoutStarting) {
    const ProgramRun version = RunArcfall({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "Arcfall " ARCFALL_VERSION "\n");
    const ProgramRun help = RunArcfall({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Usage: arcfall"), std::string::npos);
}

// Covers an unknown flag, a value that is not a number and a flag without its value. For the bad
// value the message must quote 'many'; in the other two cases it must contain the flag, args[0].
TEST(Program, BadCommandLineExitsTwoNamingTheFlagAndShowingUsage) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--no-such-flag"}, {"--frames", "many"}, {"--seed"}}) {
        const ProgramRun run = RunArcfall(args);
        EXPECT_EQ(run.exitCode, 2) << args[0];
        EXPECT_NE(run.err.find(args.back() == "many" ? "'many'" : args[0]), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("Usage: arcfall"), std::string::npos);
    }
}
