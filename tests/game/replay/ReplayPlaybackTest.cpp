/*
 * Checks that a recorded battle plays back to the same checksum frame by frame, and that altered
 * input is noticed. PlayNotingEveryFrame is the common measure: it plays a tape in a fresh game
 * and returns the checksums keyed by frame number, which the tests compare with another run. The
 * first test records with the built program in its own process, plays the tape here, then changes
 * one byte of input and gives the result back to the program. The second records scripted keys and
 * pad input in this process.
 */
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <map>
#include <regex>

#include "../flow/BattleHost.h"
#include "../GameTestSupport.h"
#include "content/ReplayDesk.h"
#include "data/TheDataManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"

namespace {

// ARCFALL_BINARY_DIR has to be defined by the build as a string literal, since the compiler joins
// it to the text after it.
const std::string kProgram = ARCFALL_BINARY_DIR "/arcfall";

std::string Arcfall(const std::string& flags, int* exitCode) {
    // Offline, as every test: the shipped account address would cost a name look-up.
    return RunCommand("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + kProgram + "' --headless --account-url '" +
                          TestHost::ClosedLoopbackUrl("/api/v1") + "' " + flags + " 2>&1",
                      exitCode);
}

/// Plays the tape in a fresh game and notes the battle's checksum after every frame it played.
std::map<std::int64_t, std::uint32_t> PlayNotingEveryFrame(const ReplayFile& tape, std::string* log = nullptr) {
    // The log and the desk belong to this game, so everything the caller needs is copied out
    // before the function returns.
    GameInstall game;
    ReplayDesk& desk = game.host.scene().GetService<ReplayDesk>();
    desk.Arm(tape, ReplayDesk::Ending::BackToGame, false);
    // The tape notes whether the loading overlay was shown, and the battle is entered the same way
    // here. The tape is armed first, before either way of loading the scene.
    if (tape.start.loadingShown) {
        TheUiManager::Instance->LoadScene(TheUiManager::SCENE::Gameplay);
    } else {
        game.host.scene().LoadScene("Gameplay");
    }
    std::map<std::int64_t, std::uint32_t> sums;
    // Until the first frame has been played the desk may not be in Playing yet, so an empty map
    // keeps the loop going. After that, leaving Playing ends it. The limit of 36000 ticks, ten
    // minutes at 60 a second, stops a tape that never gets going.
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
    // Recording and playback get separate data directories, rec and play, so neither run finds the
    // other's save.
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
    // The map has one entry per frame number, so a playback that stopped early would leave it
    // smaller than the tape.
    EXPECT_EQ(std::int64_t(same.size()), tape->frameCount);

    // One byte of the point the first throw's drag began at changed (a press alone in its frame
    // begins a drag; a tap on a button presses and releases in one).
    ReplayFile changed = *tape;
    // Points into changed.frames, which must not grow or shrink while the pointer is in use. Once
    // it is set, the loop skips the remaining frames, so the first match is kept.
    engine::PointerEvent* press = nullptr;
    for (auto& frame : changed.frames) {
        if (press || frame.events.size() != 1) continue;
        auto* pointer = std::get_if<engine::PointerEvent>(&frame.events[0]);
        if (pointer && pointer->kind == engine::PointerEvent::Kind::Press) press = pointer;
    }
    ASSERT_NE(press, nullptr);
    // The flipped bit lies in the fraction of the float, so the number stays finite and keeps its
    // power of two. Between 256 and 512 that bit is worth 64: a y of 300 becomes 364.
    press->position.y = std::bit_cast<float>(std::bit_cast<std::uint32_t>(press->position.y) ^ 0x00200000u);
    const auto other = PlayNotingEveryFrame(changed);
    std::int64_t wentAnotherWay = 0;
    // The map runs in ascending order, so the first mismatch is the earliest. The changed tape
    // keeps its frame count, so its frame numbers are found in the unchanged run.
    for (const auto& [frame, sum] : other) {
        if (same.at(frame) != sum) {
            wentAnotherWay = frame;
            break;
        }
    }
    ASSERT_GT(wentAnotherWay, 0);
    const auto marks = ReplayFile::ChecksumFrames(tape->frameCount);
    // The first mark at or after the split: with marks 60, 120 and 130, a split at 75 gives 120,
    // and one at 120 gives 120 too. The last frame is itself a mark, so the search cannot run off
    // the end.
    const std::int64_t expected = *std::lower_bound(marks.begin(), marks.end(), wentAnotherWay);

    const std::string changedFile = scratch.dataDir() + "/changed.arcreplay";
    ASSERT_TRUE(engine::WriteFileAtomically(changedFile, WriteReplay(changed)));
    const std::string played = Arcfall("--replay '" + changedFile + "' --data-dir '" + scratch.dataDir() + "/play'", &exitCode);
    EXPECT_EQ(exitCode, 3) << played;
    EXPECT_NE(played.find("arcfall: replay differs from the recording at frame " + std::to_string(expected) + ": checksum"), std::string::npos)
        << played;
    EXPECT_EQ(played.find("battle mode="), std::string::npos) << "a battle that went another way prints no battle line";
}

TEST(ReplayPlayback, ABattlePlayedWithKeysAndAPadAndLeftThroughThePauseReplaysFrameForFrame) {
    std::map<std::int64_t, std::uint32_t> recorded;
    ReplayFile tape;
    {
        // This game lives only inside the inner block, so playback below starts in a new one. The
        // checksums and the tape are declared outside because they have to outlive it.
        GameInstall game;
        TheDataManager::Instance->THE_DATA_PLAYER.iCampaint_CurrentLevel = 4;
        TheUiManager::Instance->LoadScene(TheUiManager::SCENE::Gameplay);
        ReplayDesk& desk = game.host.scene().GetService<ReplayDesk>();
        using engine::GamepadAxis;
        using engine::GamepadButton;
        using engine::KeyCode;
        // Raise the aim with the keys and throw with Space, aim with the stick and throw with A,
        // then pause with Start, take the focus down with the d-pad and press MENU with Return.
        const struct Step {
            int tick;
            std::function<void()> act;
        } script[] = {
            {120, [] { engine::Input::QueueKey(KeyCode::UpArrow, true); }},
            {135, [] { engine::Input::QueueKey(KeyCode::UpArrow, false); }},
            {136, [] { engine::Input::QueueKey(KeyCode::Space, true); }},
            {138, [] { engine::Input::QueueKey(KeyCode::Space, false); }},
            {200, [] { engine::Input::QueueGamepadAxis(GamepadAxis::LeftX, 0.9f); }},
            {201, [] { engine::Input::QueueGamepadAxis(GamepadAxis::LeftY, 0.35f); }},
            {230, [] { engine::Input::QueueGamepadButton(GamepadButton::A, true); }},
            {232, [] {
                 engine::Input::QueueGamepadButton(GamepadButton::A, false);
                 engine::Input::QueueGamepadAxis(GamepadAxis::LeftX, 0.0f);
                 engine::Input::QueueGamepadAxis(GamepadAxis::LeftY, 0.0f);
             }},
            {300, [] { engine::Input::QueueGamepadButton(GamepadButton::Start, true); }},
            // (the d-pad, in between: see padDown)
            {302, [] { engine::Input::QueueGamepadButton(GamepadButton::Start, false); }},
            {360, [] { engine::Input::QueueKey(KeyCode::Return, true); }},
            {362, [] { engine::Input::QueueKey(KeyCode::Return, false); }},
        };
        // MENU is the pause popup's lowest button: the d-pad goes down until it is there.
        const auto padDown = [](int tick) { return tick >= 320 && tick < 356 && tick % 6 < 2; };
        for (int tick = 0; tick < 500 && !desk.hasLast(); ++tick) {
            for (const Step& step : script) {
                if (step.tick == tick) step.act();
            }
            // Of the ticks divisible by 3, those also divisible by 6 press and the others release:
            // presses fall on 324, 330 and so on up to 354, six steps down.
            if (tick >= 320 && tick < 356 && tick % 3 == 0) engine::Input::QueueGamepadButton(GamepadButton::DpadDown, padDown(tick));
            game.host.Frames(1);
            if (desk.mode() == ReplayDesk::Mode::Recording && desk.frame() > 0) {
                // Noted after the frame has run, the same moment PlayNotingEveryFrame takes its
                // sums, or the two could not be compared.
                recorded[desk.frame()] = ReplayDesk::BattleChecksum(game.host.scene());
            }
        }
        ASSERT_TRUE(desk.hasLast()) << "the battle was left through the pause popup";
        tape = *desk.lastTape();
    }
    std::size_t keys = 0, pad = 0;
    for (const auto& frame : tape.frames) {
        for (const auto& event : frame.events) {
            keys += std::holds_alternative<engine::KeyEvent>(event);
            pad += std::holds_alternative<engine::PadButtonEvent>(event) || std::holds_alternative<engine::PadAxisEvent>(event);
        }
    }
    // The floors count what the script sends before the pause: Up and Space pressed and released
    // make 4, and two stick moves, A down, A up and two stick returns make 6.
    EXPECT_GE(keys, 4u);
    EXPECT_GE(pad, 6u);
    EXPECT_EQ(tape.frameCount % ReplayFile::kChecksumEvery, 0) << "a battle left early ends at its last checksum";

    std::string log;
    const auto played = PlayNotingEveryFrame(tape, &log);
    EXPECT_EQ(log, "");
    ASSERT_EQ(std::int64_t(played.size()), tape.frameCount);
    // Goes through the played frames because the recorded map may run past the tape's last
    // checksum.
    for (const auto& [frame, sum] : played) EXPECT_EQ(sum, recorded.at(frame)) << "frame " << frame;
}
