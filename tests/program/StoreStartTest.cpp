/*
 * Runs the program headless for 30 frames and checks that its log reports the store's
 * initialisation as passed.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ProgramRun.h"

TEST(Program, AHeadlessRunStartsTheSandboxStore) {
    const std::string data = FreshDataDir();
    const ProgramRun run = RunArcfall({"--headless", "--frames", "30", "--data-dir", data});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(LogText(data).find("OnInitialized: PASS"), std::string::npos) << LogText(data);
    std::filesystem::remove_all(data);
}
