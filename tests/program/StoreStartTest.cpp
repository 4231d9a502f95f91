#include <gtest/gtest.h>

#include <filesystem>

#include "ProgramRun.h"

TEST(Program, AHeadlessRunStartsTheSandboxStore) {
    const std::string data = FreshDataDir();
    const ProgramRun run = RunArcfall({"--headless", "--frames", "30", "--data-dir", data});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("OnInitialized: PASS"), std::string::npos) << run.err;
    std::filesystem::remove_all(data);
}
