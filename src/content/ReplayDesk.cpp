/*
 * Records battles as tapes and runs a tape back through the same engine hooks, comparing checksums
 * on the way. BeginBattle picks playback when a replay is armed and recording otherwise, and
 * either one resets the frame counter. Within a frame Step must come first, since it advances
 * m_frame; the input tap then collects or replaces that frame's events, and OnAnimate closes the
 * frame. Both modes share m_tape, m_frame, m_step, m_focused and m_screen, so one has to end
 * before the other starts. Playback swaps the player's record for one made from the tape, and
 * StopPlayback or the destructor puts it back.
 */
#include "content/ReplayDesk.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "battle/combat/CharacterBase.h"
#include "battle/flow/MusicManager.h"
#include "battle/flow/TheEventManager.h"
#include "battle/flow/TheSoundManager.h"
#include "battle/flow/TheLevel.h"
#include "data/StoredNames.h"
#include "data/TheDataManager.h"
#include "data/TheWeaponManager.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Application.h"
#include "engine/platform/Config.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/FocusNavigator.h"
#include "ui/Gameover.h"
#include "ui/TheUiManager.h"
#include "ui/Victory.h"

namespace fs = std::filesystem;
using POP_UP = TheUiManager::POP_UP;

namespace {

// The position here is the index into the tape's supports array, for recording and for playback
// alike. Reordering the list would hand the counts in existing tapes to the wrong supports.
constexpr std::array<TheEnumManager::SUPPORT, 4> kSupports = {TheEnumManager::SUPPORT::supper_arrow, TheEnumManager::SUPPORT::freeze,
                                                              TheEnumManager::SUPPORT::more_hp, TheEnumManager::SUPPORT::shield};

// An FNV-1a hash fed word by word, low byte first. The order of the words matters, so both runs
// must add the same values in the same sequence. Signed integers need a cast to std::uint32_t, as
// a plain int would be ambiguous between the two Add overloads.
class Fnv {
public:
    void Add(std::uint32_t word) {
        for (int i = 0; i < 4; ++i) {
            m_hash ^= (word >> (8 * i)) & 0xffu;
            m_hash *= 0x100000001b3ull;
        }
    }
    // Hashes the bits and not the number, so a difference in the last bit shows, and 0.0 and -0.0
    // count as different.
    void Add(float value) { Add(std::bit_cast<std::uint32_t>(value)); }
    // Folds the upper half into the lower one, so all 64 bits influence the 32 that are kept.
    std::uint32_t value() const { return std::uint32_t(m_hash ^ (m_hash >> 32)); }

private:
    std::uint64_t m_hash = 0xcbf29ce484222325ull;
};

/// A windowed frame's measured step, rounded to tenths of a millisecond (which nobody can feel) so
/// the tape stores it in a byte; the fixed headless frame is kept as it is.
double Quantised(double step) {
    // Exact equality is meant here: rounding the fixed step would change the length of a headless
    // frame.
    if (step == engine::HeadlessRunner::kFrameSeconds) return step;
    // A step of 0.016683 becomes 166.83, rounds to 167 and comes back as 0.0167. Steps below 0 or
    // above 10 seconds are pulled to those limits first.
    return std::round(std::clamp(step, 0.0, 10.0) * 1e4) / 1e4;
}

/// Whether the victory or the game-over popup is up, and which.
std::optional<bool> ResultShowing() {
    const TheUiManager* popups = TheUiManager::Instance;
    if (!popups) return std::nullopt;
    if (popups->isShowing(POP_UP::victory)) return true;
    if (popups->isShowing(POP_UP::gameover)) return false;
    return std::nullopt;
}

template <class Popup>
Popup* PopupComponent(POP_UP popup) {
    return TheUiManager::Instance ? TheUiManager::Instance->ShowingPopup<Popup>(popup) : nullptr;
}

std::string WornItems(const ThePlayerData& player) {
    std::string worn(TheEnumManager::ToName(player.WEAPON_IN_USE));
    for (std::string_view name : {TheEnumManager::ToName(player.HAT_N_USE), TheEnumManager::ToName(player.SHIELD_IN_USE),
                                  TheEnumManager::ToName(player.CURRENT_ARMOR)}) {
        worn += ',';
        worn += name;
    }
    return worn;
}

// Points into the shared weapon table, so a caller can overwrite the level as well as read it.
// Null when there is no weapon manager or no such weapon, which each caller has to test.
std::int32_t* WeaponProficiency(TheEnumManager::WEAPON weapon) {
    if (!TheWeaponManager::Instance) return nullptr;
    WeaponData* data = TheWeaponManager::Instance->GetWeapon(weapon);
    return data ? &data->proficiencyLevel : nullptr;
}

/// The data folder's replay file for a battle begun now: named by its local start time, so the
/// names sort newest last.
std::string NewShelfPath(const ThePlayerData& player) {
    const std::string folder = engine::Paths::DataDir() + "/" + StoredNames::kReplaysFolder;
    std::error_code ignored;
    // A failure is dropped here; WriteTape logs a warning if the file then can't be written.
    fs::create_directories(folder, ignored);
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = folder + "/" + StoredNames::kReplayPrefix + stamp + "-" + std::string(TheEnumManager::ToName(player.eGAME_MODE)) + "-" +
                             std::to_string(player.CURRENT_LEVEL());
    std::string path = base + StoredNames::kReplayExtension;
    // Battles begun within the same second would share a name, so a taken one gets "-2", then
    // "-3", and so on.
    for (int n = 2; fs::exists(path, ignored); ++n) path = base + "-" + std::to_string(n) + StoredNames::kReplayExtension;
    return path;
}

/// Keeps the newest replays of the data folder, deleting the older ones.
void PruneShelf(const std::string& folder) {
    std::error_code error;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // Files without both the prefix and the extension are not counted and never deleted.
        const bool replay = name.starts_with(StoredNames::kReplayPrefix) && name.ends_with(StoredNames::kReplayExtension);
        if (replay && entry.is_regular_file(error)) names.push_back(name);
    }
    // Descending order puts the newest first, since the start time directly follows the shared
    // prefix. With 12 names, the loop below removes those at index 10 and 11.
    std::sort(names.begin(), names.end(), std::greater<>());
    for (std::size_t i = ReplayDesk::kReplaysKept; i < names.size(); ++i) fs::remove(folder + "/" + names[i], error);
}

/// FILE for the first battle of a run; from the second on, FILE-1, FILE-2, … before the extension.
std::string NumberedPath(const std::string& path, int battle) {
    // The number goes between the stem and the extension: "runs/a.rep" with battle 2 becomes
    // "runs/a-2.rep".
    const fs::path p(path);
    return (p.parent_path() / (p.stem().string() + "-" + std::to_string(battle) + p.extension().string())).string();
}

}  // namespace

ReplayDesk::ReplayDesk(engine::Scene& scene) : SceneService(scene) {
    // The pacer, the tap and the subscription all refer to this object, so the destructor must
    // undo all three before it goes away.
    engine::FrameLoop::SetPacer(this);
    engine::Input::SetTap([this](std::vector<engine::InputEvent>& events) { OnInputEvents(events); });
    TheEventManager::OnPlayerShot.Subscribe<&ReplayDesk::HandlePlayerShot>(this);
}

ReplayDesk::~ReplayDesk() {
    TheEventManager::OnPlayerShot.Unsubscribe<&ReplayDesk::HandlePlayerShot>(this);
    engine::Input::SetTap({});
    engine::FrameLoop::SetPacer(nullptr);
    // Other services may be gone already: only what the desk itself lent out is given back.
    if (m_mode == Mode::Playing) GiveBackRecord();
    // A battle cut off by the program's end still leaves a tape, which needs no look at the scene
    // because it is built from checksums already taken.
    if (m_mode == Mode::Recording && !m_finished) FinishAtLastMark();
}

// Objects are summed in the scene's own order, so two runs agree only if they also hold their
// objects in the same order. A missing level counts as score 0.
std::uint32_t ReplayDesk::BattleChecksum(const engine::Scene& scene) {
    Fnv sum;
    for (const engine::GameObject* object : scene.Objects()) {
        if (!object->activeInHierarchy()) continue;
        if (const auto* body = object->GetComponent<engine::Rigidbody2D>()) {
            sum.Add(body->position().x);
            sum.Add(body->position().y);
            sum.Add(body->rotation());
            sum.Add(body->velocity().x);
            sum.Add(body->velocity().y);
            sum.Add(body->angularVelocity());
        }
        if (const auto* combatant = object->GetComponent<CharacterBase>()) sum.Add(std::uint32_t(combatant->CURRENT_HP()));
    }
    sum.Add(std::uint32_t(TheLevel::Instance ? TheLevel::Instance->iPlayerScore : 0));
    return sum.value();
}

void ReplayDesk::BeginBattle() {
    // Comes before anything else changes: giving the record back still needs the old tape's
    // weapon, and the branches below replace m_tape.
    if (m_mode == Mode::Playing) StopPlayback(false);
    // The keys' focus would otherwise carry a button of an earlier scene into this battle's popups.
    scene().GetService<engine::FocusNavigator>().Focus(nullptr);
    if (m_armed) {
        BeginPlayback();
    } else {
        BeginRecording();
    }
    m_shots = 0;
    m_resultShown = false;
    // Read after the branch above, so in playback this is the record made from the tape and the
    // battle line names the recorded mode and level.
    const ThePlayerData& player = TheDataManager::PlayerRecord();
    m_lineMode = std::string(TheEnumManager::ToName(player.eGAME_MODE));
    m_lineLevel = player.CURRENT_LEVEL();
}

void ReplayDesk::Arm(ReplayFile replay, Ending ending, bool controls) {
    m_armed = std::move(replay);
    m_ending = ending;
    m_withControls = controls;
}

bool ReplayDesk::WatchLast() {
    if (!m_last || !TheUiManager::Instance) return false;
    // Passes a copy, since playback consumes the armed replay, and m_last has to stay available
    // for watching again.
    Arm(*m_last, Ending::BackToGame, true);
    // Each viewing starts unpaused at speed 1, whatever was chosen during the last one.
    m_watching = {};
    // Entered as the recorded battle was: through the loading overlay, or straight in with no
    // popup up and time running.
    if (m_armed->start.loadingShown) {
        TheUiManager::Instance->LoadScene(TheUiManager::SCENE::Gameplay);
    } else {
        TheUiManager::Instance->HideAll();
        engine::Time::timeScale = 1.0f;
        scene().LoadScene("Gameplay");
    }
    return true;
}

int ReplayDesk::FramesThisTick() {
    // Recording, idling and playback without controls run one frame a tick and leave the queued
    // events for the normal input step.
    if (m_mode != Mode::Playing || !m_withControls) return 1;
    // The queue is emptied even while paused, as the controls are what can end the pause.
    m_controls.Handle(engine::Input::TakeQueued(), m_watching);
    m_controls.Show(m_watching, m_frame, m_tape.frameCount);
    if (m_watching.paused) return 0;
    // Keeps a fast replay from running past the tape: at speed 4 with 2 frames left it asks for 2.
    // The speed must be at least 1, or the clamp's limits would cross.
    return int(std::clamp<std::int64_t>(m_tape.frameCount - m_frame, 1, m_watching.speed));
}

double ReplayDesk::Step(double runnerSeconds) {
    if (m_mode == Mode::Recording) {
        // The battle gets the rounded step, not the measured one, so it runs on exactly the number
        // the tape stores.
        const double step = Quantised(runnerSeconds);
        RecordStep(step);
        return step;
    }
    if (m_mode == Mode::Playing) {
        PlayStep();
        // A recorded step stays in force until the tape changes it; the runner's own value serves
        // only while none has been read.
        return m_step.value_or(runnerSeconds);
    }
    return runnerSeconds;
}

void ReplayDesk::OnInputEvents(std::vector<engine::InputEvent>& events) {
    if (m_mode == Mode::Recording) {
        // Appended and left untouched, so the live battle still receives them, and a second call
        // within the frame adds to the first.
        m_current.events.insert(m_current.events.end(), events.begin(), events.end());
    } else if (m_mode == Mode::Playing) {
        // Live events are dropped even when the tape has none for this frame. PlayStep has already
        // moved m_nextRecord to this frame or a later one, hence the index test.
        events.clear();
        if (m_nextRecord < m_tape.frames.size() && m_tape.frames[m_nextRecord].index == m_frame) {
            events = m_tape.frames[m_nextRecord].events;
        }
    }
}

void ReplayDesk::OnAnimate() {
    // At most one of the two runs: closing a recorded frame can switch the mode to Idle but not to
    // Playing.
    if (m_mode == Mode::Recording) EndOfRecordedFrame();
    if (m_mode == Mode::Playing) EndOfPlayedFrame();
}

void ReplayDesk::OnSceneUnloaded() {
    // The battle's objects are gone by now, so the tape ends at the last state it could sum up.
    if (m_mode == Mode::Recording && !m_finished) FinishAtLastMark();
    if (m_mode == Mode::Recording) m_mode = Mode::Idle;
    // Leaving a replay early still ends it in full, so the player's own record comes back.
    if (m_mode == Mode::Playing) StopPlayback(false);
}

// Recording.

void ReplayDesk::BeginRecording() {
    const ThePlayerData& player = TheDataManager::PlayerRecord();
    // Drawn from the program's generator, so a seeded run gives its battles the same seeds.
    const std::uint64_t seed = std::uint64_t(engine::Random::Range(0, INT_MAX)) << 32 | std::uint32_t(engine::Random::Range(0, INT_MAX));
    // Must happen before the battle draws its first random number; playback reseeds at the same
    // point, so both runs draw the same sequence.
    engine::Random::Seed(seed);

    m_tape = ReplayFile{};
    ReplayFile::Start& s = m_tape.start;
    s.gameVersion = engine::Application::version();
    s.seed = seed;
    s.mode = player.eGAME_MODE;
    // The clamps keep the values within the limits of the file format; a level of 0, for example,
    // is stored as 1.
    s.level = std::clamp(player.CURRENT_LEVEL(), 1, ReplayFile::kMaxLevel);
    s.highScore = std::clamp(player.HIGH_SCORE(), 0, ReplayFile::kMaxCount);
    s.coins = std::clamp(player.iCoin, 0, ReplayFile::kMaxCount);
    s.weapon = player.WEAPON_IN_USE;
    s.hat = player.HAT_N_USE;
    s.shield = player.SHIELD_IN_USE;
    s.armor = player.CURRENT_ARMOR;
    // Proficiency lives in the weapon table and not in the player record, so it is noted
    // separately, for the weapon in use.
    const std::int32_t* proficiency = WeaponProficiency(player.WEAPON_IN_USE);
    s.weaponProficiency = proficiency ? std::clamp(*proficiency, 0, ReplayFile::kMaxCount) : 0;
    for (std::size_t i = 0; i < kSupports.size(); ++i) {
        const ThePlayerData::Support* stock = player.GetSupport(kSupports[i]);
        s.supports[i] = stock ? std::clamp(stock->iValue, 0, ReplayFile::kMaxCount) : 0;
    }
    s.debugMode = TheDataManager::Instance && TheDataManager::Instance->eMode == TheDataManager::MODE::Debug;
    s.rewardedVideoProvider = engine::Config::GetString(engine::PlatformServices::kRewardedVideoProviderSetting).substr(0, ReplayFile::kMaxNameBytes);
    s.storeProvider = engine::Config::GetString(engine::PlatformServices::kStoreProviderSetting).substr(0, ReplayFile::kMaxNameBytes);
    s.screenWidth = engine::Screen::width();
    s.screenHeight = engine::Screen::height();
    s.focused = engine::Window::hasFocus();
    // A key pressed before the battle has no press event on the tape, so its state has to be part
    // of the start.
    s.held = engine::Input::Held();
    s.loadingShown = TheUiManager::Instance && TheUiManager::Instance->isShowing(POP_UP::loading);
    s.musicPlaying = MusicManager::Instance && MusicManager::Instance->isPlaying();

    m_mode = Mode::Recording;
    m_frame = 0;
    m_current = {};
    // An empty step differs from any number, so the first frame always stores its step. Focus and
    // screen begin at the values in the start and are stored only once they change.
    m_step.reset();
    m_focused = s.focused;
    m_screen = {s.screenWidth, s.screenHeight};
    m_marks.clear();
    m_finished = false;
    ++m_recordedBattles;
    // Chosen once per battle: a longer tape written after a revive replaces the shorter one under
    // the same name.
    m_shelfPath = NewShelfPath(player);
}

void ReplayDesk::RecordStep(double step) {
    m_current = {};
    m_current.index = ++m_frame;
    // Steps of 0.0167, 0.0167 and 0.0168 are stored in the first and third frame; the empty field
    // between them means "as before".
    if (m_step != step) m_current.step = m_step = step;
    const bool focused = engine::Window::hasFocus();
    if (focused != m_focused) m_current.focused = m_focused = focused;
    const std::array<std::int32_t, 2> screen{engine::Screen::width(), engine::Screen::height()};
    if (screen != m_screen) m_current.screen = m_screen = screen;
}

void ReplayDesk::EndOfRecordedFrame() {
    if (m_frame >= ReplayFile::kMaxFrames) {
        // Longer than a tape holds: kept as far as it goes.
        if (!m_finished) FinishTape();
        m_mode = Mode::Idle;
        return;
    }
    // A frame in which nothing changed leaves no record, so playback finds records by their index
    // and not by position. This has to come before FinishTape, or the last frame's events would be
    // missing from the tape.
    if (m_current.step || m_current.focused || m_current.screen || !m_current.events.empty()) m_tape.frames.push_back(m_current);
    m_current = {};
    // With a mark every 60 frames, the checksum of frame 180 lands at index 2.
    if (m_frame % ReplayFile::kChecksumEvery == 0) m_marks.push_back(BattleChecksum(scene()));
    const std::optional<bool> result = ResultShowing();
    // Acts on the popup's appearance, not on each frame it stays up. If a revive takes it down,
    // the next result is a new appearance and writes the tape again.
    if (result && !m_resultShown) {
        const Victory* victory = *result ? PopupComponent<Victory>(POP_UP::victory) : nullptr;
        PrintBattleLine(*result, victory ? victory->coinGift() : 0);
        FinishTape();
    } else if (engine::Application::IsQuitRequested() && !m_finished) {
        // The scene still stands at this point, so the tape can run up to the present frame
        // instead of back to the last mark.
        FinishTape();
    }
    m_resultShown = result.has_value();
}

void ReplayDesk::FinishTape() {
    // Keeps the unload and the destructor from writing the tape once more. The mode stays
    // Recording, so the tape can still grow after a revive.
    m_finished = true;
    m_tape.frameCount = m_frame;
    m_tape.checksums.clear();
    for (std::int64_t f : ReplayFile::ChecksumFrames(m_frame)) {
        // Earlier states are gone, so their checksums come from the marks: frame 120 reads index
        // 1. The sum for the end frame is taken from the scene below, which must still be alive.
        if (f < m_frame) m_tape.checksums.push_back(m_marks[std::size_t(f / ReplayFile::kChecksumEvery - 1)]);
    }
    m_tape.checksums.push_back(BattleChecksum(scene()));
    // A copy, because m_tape goes on collecting frames if the battle continues.
    m_last = m_tape;
    WriteTape(WriteReplay(m_tape));
}

void ReplayDesk::FinishAtLastMark() {
    // A battle that ended before its first mark leaves no tape, and m_last keeps the battle before
    // it.
    if (m_marks.empty()) return;
    m_finished = true;
    // Three marks make a tape of 180 frames. Records beyond that are dropped, while one for frame
    // 180 itself stays, and the last mark serves as the closing checksum.
    m_tape.frameCount = std::int64_t(m_marks.size()) * ReplayFile::kChecksumEvery;
    std::erase_if(m_tape.frames, [&](const ReplayFile::Frame& frame) { return frame.index > m_tape.frameCount; });
    m_tape.checksums = m_marks;
    m_last = m_tape;
    WriteTape(WriteReplay(m_tape));
}

void ReplayDesk::WriteTape(const std::string& bytes) {
    std::string error;
    // A failed write to the data folder is only a warning, and the file asked for is still
    // attempted.
    if (!engine::WriteFileAtomically(m_shelfPath, bytes, &error)) engine::Log::Warning("replay not kept: " + error);
    // Pruned after the write, so the new tape counts among those kept.
    PruneShelf(fs::path(m_shelfPath).parent_path().string());
    if (m_recordFile.empty()) return;
    if (m_recordedBattles == 2) {
        // A second battle: the first one's file gets its number too.
        std::error_code ignored;
        // When the second battle's tape is written again, or the first battle left none, there is
        // nothing to rename and the error is ignored.
        fs::rename(m_recordFile, NumberedPath(m_recordFile, 1), ignored);
    }
    const std::string path = m_recordedBattles == 1 ? m_recordFile : NumberedPath(m_recordFile, m_recordedBattles);
    if (!engine::WriteFileAtomically(path, bytes, &error)) {
        std::fprintf(stderr, "arcfall: cannot write the replay %s: %s\n", path.c_str(), error.c_str());
        engine::Log::Error("replay not written: " + error);
    }
}

// Playback.

void ReplayDesk::BeginPlayback() {
    m_tape = std::move(*m_armed);
    // An armed replay plays once; the battle after it is recorded again unless another is armed.
    m_armed.reset();
    // Needs m_tape in place, and has to come before the battle reads the player's record.
    LendRecord();
    const ReplayFile::Start& s = m_tape.start;
    // The battle's start plays the music only if none plays, drawing its track at random: the
    // music is put as it was, before the seed.
    if (MusicManager* music = MusicManager::Instance) {
        if (s.musicPlaying && !music->isPlaying()) music->Play();
        if (!s.musicPlaying && music->isPlaying()) music->Stop();
    }
    engine::Random::Seed(s.seed);
    engine::Input::RestoreHeld(s.held);
    engine::Window::SetFocus(s.focused);
    engine::Screen::SetSize(s.screenWidth, s.screenHeight);
    m_mode = Mode::Playing;
    m_frame = 0;
    m_step.reset();
    m_focused = s.focused;
    m_screen = {s.screenWidth, s.screenHeight};
    m_nextRecord = 0;
    // Paired by position with the tape's checksums, so the tape must hold one for each of these
    // frames.
    m_checksumFrames = ReplayFile::ChecksumFrames(m_tape.frameCount);
    m_nextChecksum = 0;
    if (m_withControls) scene().GetService<engine::Renderer>().Add(m_controls);
}

void ReplayDesk::LendRecord() {
    TheDataManager* root = TheDataManager::Instance;
    if (!root) return;
    const ReplayFile::Start& s = m_tape.start;
    Borrowed borrowed;
    // Everything that playback overwrites is copied first, since the player's own values exist
    // nowhere else in memory.
    borrowed.record = root->THE_DATA_PLAYER;
    borrowed.savePath = root->PATH_OF_PLAYER_DATA_XML;
    borrowed.debugMode = root->eMode == TheDataManager::MODE::Debug;
    std::int32_t* proficiency = WeaponProficiency(s.weapon);
    borrowed.weaponProficiency = proficiency ? *proficiency : 0;
    m_borrowed = std::move(borrowed);

    // Built from an empty record, so nothing of the player's own progress leaks into the replayed
    // battle.
    ThePlayerData record;
    record.eGAME_MODE = s.mode;
    record.SetCURRENT_LEVEL(s.level);
    (s.mode == TheEnumManager::GAME_MODE::nightmare ? record.iNightmare_HighScore : record.iCampaint_HighScore) = s.highScore;
    record.iCoin = s.coins;
    record.SetItemActive(s.weapon, true);
    record.SetItemActive(s.hat, true);
    record.SetItemActive(s.shield, true);
    record.SetItemActive(s.armor, true);
    record.WEAPON_IN_USE = s.weapon;
    record.HAT_N_USE = s.hat;
    record.SHIELD_IN_USE = s.shield;
    record.CURRENT_ARMOR = s.armor;
    for (std::size_t i = 0; i < kSupports.size(); ++i) record.SetSupport(kSupports[i], s.supports[i]);
    root->THE_DATA_PLAYER = std::move(record);
    // No path, no save: the data root writes nothing while the replay plays.
    root->PATH_OF_PLAYER_DATA_XML.clear();
    root->eMode = s.debugMode ? TheDataManager::MODE::Debug : TheDataManager::MODE::Release;
    if (proficiency) *proficiency = s.weaponProficiency;
    // From here until GiveBackRecord, changes to the preferences go to a scratch copy.
    engine::PlayerPrefs::BeginScratch();
}

void ReplayDesk::GiveBackRecord() {
    // Has to come first: the mute switches below are then read from the player's own settings.
    engine::PlayerPrefs::EndScratch();
    // A sound switch the recorded player flipped in the battle's settings goes back with them.
    if (TheSoundManager::Instance) TheSoundManager::Instance->ApplyStoredMute();
    if (MusicManager::Instance) MusicManager::Instance->ApplyStoredMute();
    TheDataManager* root = TheDataManager::Instance;
    // With nothing borrowed there is nothing to restore, which also makes a second call harmless
    // here.
    if (!root || !m_borrowed) return;
    // Looks up the weapon by the tape's start, so m_tape must still be the tape the record was
    // lent for.
    if (std::int32_t* proficiency = WeaponProficiency(m_tape.start.weapon)) *proficiency = m_borrowed->weaponProficiency;
    root->THE_DATA_PLAYER = std::move(m_borrowed->record);
    // With its path back the data root can save again, and by now it holds the player's own
    // record.
    root->PATH_OF_PLAYER_DATA_XML = std::move(m_borrowed->savePath);
    root->eMode = m_borrowed->debugMode ? TheDataManager::MODE::Debug : TheDataManager::MODE::Release;
    m_borrowed.reset();
}

void ReplayDesk::PlayStep() {
    ++m_frame;
    while (m_nextRecord < m_tape.frames.size() && m_tape.frames[m_nextRecord].index < m_frame) ++m_nextRecord;
    if (m_nextRecord < m_tape.frames.size() && m_tape.frames[m_nextRecord].index == m_frame) {
        const ReplayFile::Frame& record = m_tape.frames[m_nextRecord];
        // A field that is absent leaves the earlier value standing, the reverse of how RecordStep
        // stores changes.
        if (record.step) m_step = record.step;
        if (record.focused) m_focused = *record.focused;
        if (record.screen) m_screen = *record.screen;
    }
    // Put back every frame: the window reports its own focus and size between frames.
    engine::Window::SetFocus(m_focused);
    if (engine::Screen::width() != m_screen[0] || engine::Screen::height() != m_screen[1]) {
        engine::Screen::SetSize(m_screen[0], m_screen[1]);
    }
}

void ReplayDesk::EndOfPlayedFrame() {
    if (m_nextChecksum < m_checksumFrames.size() && m_checksumFrames[m_nextChecksum] == m_frame) {
        const std::uint32_t now = BattleChecksum(scene());
        // The index moves on as it is read, so each checksum is compared once.
        const std::uint32_t recorded = m_tape.checksums[m_nextChecksum++];
        if (now != recorded) {
            char message[160];
            std::snprintf(message, sizeof message, "replay differs from the recording at frame %lld: checksum %08x, recorded %08x",
                          static_cast<long long>(m_frame), now, recorded);
            std::fprintf(stderr, "arcfall: %s\n", message);
            engine::Log::Error(message);
            StopPlayback(true);
            // Returns at once, or a difference in the last frame would go on to print a result and
            // stop playback twice.
            return;
        }
    }
    if (m_frame < m_tape.frameCount) return;
    // A tape that ended without a result popup prints no line. Printing comes before StopPlayback,
    // as the line reads the worn items from the lent record.
    if (const std::optional<bool> result = ResultShowing()) {
        const Victory* victory = *result ? PopupComponent<Victory>(POP_UP::victory) : nullptr;
        PrintBattleLine(*result, victory ? victory->coinGift() : 0);
    }
    StopPlayback(false);
}

void ReplayDesk::StopPlayback(bool differs) {
    m_mode = Mode::Idle;
    m_watching = {};
    GiveBackRecord();
    // Done whether or not the controls were added, so every way out of playback ends with them off
    // the screen.
    scene().GetService<engine::Renderer>().Remove(m_controls);
    scene().GetService<engine::Renderer>().SyncScreenSize();
    if (m_ending == Ending::QuitProgram) {
        // A replay that matched leaves the exit status alone.
        if (differs) engine::Application::SetExitStatus(kDiffersExitStatus);
        engine::Application::Quit();
        return;
    }
    // Back in the game at the replayed battle's result popup: its rewards were the recording's.
    if (auto* victory = PopupComponent<Victory>(POP_UP::victory)) victory->OfferNoDoubling();
    if (auto* gameover = PopupComponent<Gameover>(POP_UP::gameover)) gameover->OfferNoRevive();
}

void ReplayDesk::PrintBattleLine(bool victory, std::int32_t coins) const {
    if (!m_printLines) return;
    // Read from the level as it stands, so the line must be printed before the scene goes away.
    const std::int32_t score = TheLevel::Instance ? TheLevel::Instance->iPlayerScore : 0;
    std::printf("battle mode=%s level=%d result=%s score=%d coins=+%d shots=%d frames=%lld equip=%s\n", m_lineMode.c_str(), m_lineLevel,
                victory ? "victory" : "gameover", score, coins, m_shots, static_cast<long long>(m_frame),
                WornItems(TheDataManager::PlayerRecord()).c_str());
    // Standard output is buffered when it goes to a pipe or a file; flushing lets a waiting
    // program see the line at once.
    std::fflush(stdout);
}
