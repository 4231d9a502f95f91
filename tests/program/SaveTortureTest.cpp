#include <gtest/gtest.h>

#include "ProgramRun.h"

namespace {

// The short form of the crash-safety proof: a process saving the record in a loop is killed at
// random moments, and every file it leaves decrypts, parses and holds the previous or the new content.
TEST(SaveTorture, EveryKilledSaveLeavesTheOldOrTheNewFile) {
    const ProgramRun run = RunProgram(std::string(ARCFALL_BINARY_DIR) + "/tools/save-torture/arcfall_save_torture", {"--kills", "50", "--seed", "14"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("50 kills, 0 unreadable or wrong files"), std::string::npos) << run.out << run.err;
}

}  // namespace
