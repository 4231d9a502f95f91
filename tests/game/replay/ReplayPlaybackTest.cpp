#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <regex>

#include "../flow/BattleHost.h"
#include "../GameTestSupport.h"
#include "content/ReplayDesk.h"
#include "engine/platform/Files.h"

namespace {

const std::string kProgram = ARCFALL_BINARY_DIR "/arcfall";

std::string Arcfall(const std::string& flags, int* exitCode) {
    return RunCommand("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + kProgram + "' --headless " + flags + " 2>&1", exitCode);
}

/// Plays the tape in a fresh game and notes the battle's checksum after every frame it played.
std::map<std::int64_t, std::uint32_t> PlayNotingEveryFrame(const ReplayFile& tape, std::string* log = nullptr) {
    GameInstall game;
    ReplayDesk& desk = game.host.scene().GetService<ReplayDesk>();
    desk.Arm(tape, ReplayDesk::Ending::BackToGame);
    if (tape.start.loadingShown) {
        TheUiManager::Instance->LoadScene(TheUiManager::SCENE::Gameplay);
    } else {
        game.host.scene().LoadScene("Gameplay");
    }
    std::map<std::int64_t, std::uint32_t> sums;
    for (int tick = 0; tick < 60 * 600 && (sums.empty() || desk.mode() == ReplayDesk::Mode::Playing); ++tick) {
        game.host.Frames(1);
        if (desk.frame() > 0) sums[desk.frame()] = ReplayDesk::BattleChecksum(game.host.scene());
    }
    if (log) *log = game.host.LogContains("replay differs") ? "differs" : "";
    return sums;
}

}  // namespace

TEST(ReplayPlayback, OneChangedInputByteStopsPlaybackAtTheFirstChecksumAfterTheBattleWentAnotherWay) {
    ASSERT_TRUE(engine::FileExists(kProgram)) << "build the arcfall target before the game tests";
    TestHost scratch;
    const std::string file = scratch.dataDir() + "/battle.arcreplay";
    int exitCode = -1;
    const std::string recorded = Arcfall("--bot --seed 4 --mode campain --level 3 --data-dir '" + scratch.dataDir() + "/rec' --record '" + file + "'", &exitCode);
    ASSERT_EQ(exitCode, 0) << recorded;
    const auto bytes = engine::ReadWholeFile(file);
    ASSERT_TRUE(bytes);
    std::string error;
    const auto tape = ReadReplay(*bytes, &error);
    ASSERT_TRUE(tape) << error;

    // Played here, in another process than the one that recorded it, the battle goes the same way.
    std::string log;
    const auto same = PlayNotingEveryFrame(*tape, &log);
    EXPECT_EQ(log, "");
    EXPECT_EQ(std::int64_t(same.size()), tape->frameCount);

    // One byte of the point the first throw's drag began at changed (a press alone in its frame
    // begins a drag; a tap on a button presses and releases in one).
    ReplayFile changed = *tape;
    engine::PointerEvent* press = nullptr;
    for (auto& frame : changed.frames) {
        if (press || frame.events.size() != 1) continue;
        auto* pointer = std::get_if<engine::PointerEvent>(&frame.events[0]);
        if (pointer && pointer->kind == engine::PointerEvent::Kind::Press) press = pointer;
    }
    ASSERT_NE(press, nullptr);
    press->position.y = std::bit_cast<float>(std::bit_cast<std::uint32_t>(press->position.y) ^ 0x00200000u);
    const auto other = PlayNotingEveryFrame(changed);
    std::int64_t wentAnotherWay = 0;
    for (const auto& [frame, sum] : other) {
        if (same.at(frame) != sum) {
            wentAnotherWay = frame;
            break;
        }
    }
    ASSERT_GT(wentAnotherWay, 0);
    const auto marks = ReplayFile::ChecksumFrames(tape->frameCount);
    const std::int64_t expected = *std::lower_bound(marks.begin(), marks.end(), wentAnotherWay);

    const std::string changedFile = scratch.dataDir() + "/changed.arcreplay";
    ASSERT_TRUE(engine::WriteFileAtomically(changedFile, WriteReplay(changed)));
    const std::string played = Arcfall("--replay '" + changedFile + "' --data-dir '" + scratch.dataDir() + "/play'", &exitCode);
    EXPECT_EQ(exitCode, 3) << played;
    EXPECT_NE(played.find("arcfall: replay differs from the recording at frame " + std::to_string(expected) + ": checksum"), std::string::npos)
        << played;
    EXPECT_EQ(played.find("battle mode="), std::string::npos) << "a battle that went another way prints no battle line";
}
