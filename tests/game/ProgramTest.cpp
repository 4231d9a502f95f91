/*
 * Runs the built game as a child process and judges it by its exit code, its output and the files
 * it leaves in the host's data folder. The first test starts it twice on one folder, so that the
 * second start has a save to load. The other plants a bad setting before the start and expects an
 * error and no save.
 */
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "data/PlayerDataSerializer.h"
#include "data/TheEncryptionManager.h"
#include "engine/platform/Files.h"

namespace {

const std::string kProgram = ARCFALL_BINARY_DIR "/arcfall";

std::string RunProgram(const std::string& dataDir, int* exitCode) {
    // The dummy SDL drivers let the program run without a display or a sound device.
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + kProgram + "' --headless --frames 5 --data-dir '" + dataDir +
                                "' --account-url '" + TestHost::ClosedLoopbackUrl("/api/v1") + "'";
    // Stderr is folded into the returned text, so a message is found whichever stream it went to.
    return RunCommand(command + " 2>&1", exitCode);
}

}  // namespace

TEST(GameProgram, AHeadlessRunLeavesAValidSaveAndTheNextRunLoadsIt) {
    ASSERT_TRUE(engine::FileExists(kProgram)) << "build the arcfall target before the game tests";
    TestHost host;
    int exitCode = -1;
    const std::string output = RunProgram(host.dataDir(), &exitCode);
    ASSERT_EQ(exitCode, 0) << output;

    const auto text = engine::ReadWholeFile(host.dataDir() + "/PlayerData.xml");
    ASSERT_TRUE(text);
    const auto xml = TheEncryptionManager::DecryptData(*text);
    ASSERT_TRUE(xml);
    const auto record = PlayerDataSerializer::FromXml(*xml);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->iCoin, 200);
    // A fresh record has an empty support list, so these four entries were added during the run.
    EXPECT_EQ(record->LIST_SUPPORT.size(), 4u) << "the catalog's start-up pass ran";

    RunProgram(host.dataDir(), &exitCode);
    EXPECT_EQ(exitCode, 0);
    const auto log = engine::ReadWholeFile(host.dataDir() + "/arcfall.log").value_or("");
    EXPECT_NE(log.find("SERIALZER: GET PLAYER DATA DONE!"), std::string::npos) << log;
}

TEST(GameProgram, AKeySettingTooShortEndsTheStartWithAMessage) {
    ASSERT_TRUE(engine::FileExists(kProgram)) << "build the arcfall target before the game tests";
    TestHost host;
    ASSERT_TRUE(engine::WriteFileAtomically(host.dataDir() + "/config.json", R"({"saveFileKey": "too short"})"));
    int exitCode = -1;
    const std::string output = RunProgram(host.dataDir(), &exitCode);
    EXPECT_NE(exitCode, 0);
    EXPECT_NE(output.find("\"saveFileKey\""), std::string::npos) << output;
    EXPECT_FALSE(engine::FileExists(host.dataDir() + "/PlayerData.xml"));
}
