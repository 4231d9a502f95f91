#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/ReplayControls.h"
#include "content/ReplayFile.h"
#include "data/ThePlayerData.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/SceneService.h"

/// Records every battle and plays one back, bit for bit.
///
/// Recording: when the battle scene is built the battle gets a seed of its own (drawn from the
/// program's generator, so a seeded run stays repeatable) and the desk notes how it starts (mode,
/// level, loadout, support stock, the settings that change play, the screen, focus and what the
/// devices hold). From then on it keeps each frame's real step and the device events exactly as
/// the input step applies them, and a checksum of the battle's state every 60 frames. The tape is
/// written when a result popup shows (again, longer, if the battle goes on after a revive), when
/// the battle scene is left, or when the program ends mid-battle: to the data folder's "replays/"
/// (the newest 10 kept) and, with --record, to the file asked for.
///
/// Playback: an armed replay takes the next battle scene built. The battle then runs on a
/// separate record made from the tape (no progress, coin or setting change lasts), its frames take
/// the recorded steps and events instead of the devices', and each checksum is compared; the first
/// that differs stops playback naming the frame (exit status 3 for a program that was only
/// playing it). At the tape's end the battle line is printed when asked for and the game either
/// quits or carries on from the result popup. A replay played in a window shows its controls
/// (ReplayControls), which take the live devices' events; the battle only ever sees the tape's.
class ReplayDesk : public engine::SceneService, private engine::FrameLoop::Pacer {
public:
    /// Last in every step: the frame's end is when everything in it has run.
    static constexpr int kOrder = 1'000'000;
    static constexpr int kReplaysKept = 10;
    /// Exit status of a playback whose battle went another way than the recorded one.
    static constexpr int kDiffersExitStatus = 3;

    /// What playback does at the tape's end.
    enum class Ending { QuitProgram, BackToGame };
    enum class Mode { Idle, Recording, Playing };

    explicit ReplayDesk(engine::Scene& scene);
    ~ReplayDesk() override;
    int Order() const override { return kOrder; }

    /// The battle scene is being built (called first thing by its builder).
    void BeginBattle();
    /// Also writes each battle's tape to this file (numbered from the second battle on).
    void SetRecordFile(std::string path) { m_recordFile = std::move(path); }
    /// Prints the battle line on standard output when a battle ends (the built-in player, playback).
    void SetPrintBattleLines(bool print) { m_printLines = print; }
    /// Plays this replay in the next battle scene built; with controls (a window) the live devices
    /// pause it and change its speed.
    void Arm(ReplayFile replay, Ending ending, bool controls);
    /// Plays the tape of the battle last finished here, through the usual scene change; false when
    /// there is none.
    bool WatchLast();
    bool hasLast() const { return m_last.has_value(); }
    /// The tape of the battle last finished here.
    const std::optional<ReplayFile>& lastTape() const { return m_last; }
    Mode mode() const { return m_mode; }

    /// A replay watched in the game: its controls set whether it is paused (a paused one is still
    /// drawn) and its speed in frames per tick.
    void SetWatching(const ReplayControls::State& state) { m_watching = state; }
    /// Playback progress: frames played.
    std::int64_t frame() const { return m_frame; }

    void OnAnimate() override;
    void OnSceneUnloaded() override;

    /// The state checksum the tape keeps: every body's pose and velocity, every combatant's hit
    /// points and the score.
    static std::uint32_t BattleChecksum(const engine::Scene& scene);

private:
    /// What playback put aside, to give back at its end.
    struct Borrowed {
        ThePlayerData record;
        std::string savePath;
        bool debugMode = false;
        std::int32_t weaponProficiency = 0;
    };

    int FramesThisTick() override;
    double Step(double runnerSeconds) override;
    void OnInputEvents(std::vector<engine::InputEvent>& events);

    void BeginRecording();
    void RecordStep(double step);
    void EndOfRecordedFrame();
    /// Closes the tape at the frame just run and writes it.
    void FinishTape();
    /// The battle scene went away before a result popup (left through the pause popup, or the
    /// window closed): it can no longer be summed up, so the tape ends at its last checksum, under
    /// a second earlier.
    void FinishAtLastMark();
    void WriteTape(const std::string& bytes);

    void BeginPlayback();
    void PlayStep();
    void EndOfPlayedFrame();
    void StopPlayback(bool differs);
    void LendRecord();
    void GiveBackRecord();

    /// The battle line of the battle that just ended, counted from the tape's start.
    void PrintBattleLine(bool victory, std::int32_t coins) const;
    void HandlePlayerShot() { ++m_shots; }

    Mode m_mode = Mode::Idle;
    std::optional<ReplayFile> m_armed;
    Ending m_ending = Ending::QuitProgram;
    bool m_withControls = false;
    std::optional<ReplayFile> m_last;
    ReplayFile m_tape;
    /// Frames of the battle begun so far (1 is the frame its scene was built in).
    std::int64_t m_frame = 0;
    ReplayFile::Frame m_current;
    /// Last step, focus and screen size given to the engine, to store only changes.
    std::optional<double> m_step;
    bool m_focused = true;
    std::array<std::int32_t, 2> m_screen{};
    /// Recording: checksums of the 60-frame marks so far. Playback: the frames the tape's checksums
    /// were taken at, and the next record and checksum.
    std::vector<std::uint32_t> m_marks;
    std::vector<std::int64_t> m_checksumFrames;
    std::size_t m_nextRecord = 0;
    std::size_t m_nextChecksum = 0;
    /// A result popup was up at the end of the previous frame.
    bool m_resultShown = false;
    bool m_finished = false;
    std::string m_shelfPath;
    int m_recordedBattles = 0;
    std::string m_recordFile;
    bool m_printLines = false;
    ReplayControls m_controls;
    ReplayControls::State m_watching;
    std::optional<Borrowed> m_borrowed;
    /// The battle line's counts: mode and level as the battle began, and throws made.
    std::string m_lineMode;
    std::int32_t m_lineLevel = 0;
    int m_shots = 0;
};
