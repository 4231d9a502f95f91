/*
 * Describes the game's command-line flags, then turns parsed options into a running game. Settings
 * come first: the account URL and a replay's recorded providers are overridden before InstallGame
 * creates the game's objects. The remaining flags are applied after it, because they need the
 * services, the registered "Gameplay" scene and the player record that the install sets up. A
 * false return leaves the reason in error when the caller passed one.
 */
#include "content/GameStart.h"

#include <charconv>
#include <filesystem>

#include "battle/flow/TheEnumManager.h"
#include "content/BattleBot.h"
#include "content/Game.h"
#include "content/LevelPin.h"
#include "content/Palette.h"
#include "content/ReplayDesk.h"
#include "content/SoakMeter.h"
#include "data/StoredNames.h"
#include "data/TheDataManager.h"
#include "engine/core/Scene.h"
#include "engine/platform/Config.h"
#include "engine/platform/Files.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlatformServices.h"
#include "online/GameApi.h"
#include "ui/Setting.h"
#include "ui/TheUiManager.h"

namespace {

// The whole text must be a number of at least 1 that fits an int: "12" passes, while "12x" stops
// before the end, "" and "99999999999" set an error code, and "0" fails the range test.
bool IsCount(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value >= 1;
}

// Expects text that IsCount has accepted, as it checks nothing itself: "7x" would give 7, and text
// with no leading number leaves the 1.
int CountOf(std::string_view text) {
    int value = 1;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

// Each check mirrors what StartGame takes for granted later: it dereferences the parsed mode and
// reads counts without testing them again. A flag that takes no value has no check.
std::vector<engine::GameFlag> GameFlags() {
    return {
        {"mode", "campain|nightmare", "play in this mode (saved as the chosen mode)",
         [](std::string_view v) { return TheEnumManager::FromName<TheEnumManager::GAME_MODE>(v).has_value(); }},
        {"level", "N", "set the chosen mode's level counter to N (N >= 1)", IsCount},
        {"bot", "", "let the built-in player play through the real pointer", nullptr},
        {"battles", "N", "with --bot: play N battles in a row, then quit (default 1)", IsCount},
        {"stay-on-level", "", "play every battle on the level the first one starts at", nullptr},
        {"stats-every", "N", "with --bot: print memory and mean frame cost after every N battles", IsCount},
        {"record", "FILE", "also write each battle's replay to FILE (FILE-1, FILE-2, ... when there are several)",
         [](std::string_view v) { return !v.empty(); }},
        {"replay", "FILE", "play the battle recorded in FILE back (with --headless: print its battle line)",
         [](std::string_view v) { return !v.empty(); }},
        {"account-url", "URL", "base URL of the account service (https, or http to a loopback host)",
         [](std::string_view v) { return engine::Http::RefusalOf(std::string(v)).empty(); }},
    };
}

namespace {

/// The replay of --replay FILE, checked; the settings it was recorded under become this run's.
std::optional<ReplayFile> LoadReplay(const std::string& path, std::string* error) {
    // Sized up before it is read: a stranger's file may be anything, of any length.
    std::error_code failed;
    const bool regular = std::filesystem::is_regular_file(path, failed);
    // A failed size query sets the error code, which keeps the file from being read and leaves the
    // general "cannot read" reason standing.
    const std::uintmax_t size = regular ? std::filesystem::file_size(path, failed) : 0;
    const bool fits = regular && !failed && size <= ReplayFile::kMaxFileBytes;
    std::string why = "cannot read the file";
    if (!regular) why = "not a readable file";
    if (regular && !failed && !fits) why = "not a replay this game can play: larger than " + std::to_string(ReplayFile::kMaxFileBytes) + " bytes";
    const auto bytes = fits ? engine::ReadWholeFile(path) : std::nullopt;
    std::optional<ReplayFile> replay = bytes ? ReadReplay(*bytes, &why) : std::nullopt;
    if (!replay) {
        if (error) *error = "cannot play " + path + ": " + why;
        return std::nullopt;
    }
    // Reached once the replay has been accepted, so a refused file changes no setting. It also
    // precedes InstallGame, so whatever the install reads from these settings is the recorded
    // choice.
    engine::Config::Override(engine::PlatformServices::kRewardedVideoProviderSetting, replay->start.rewardedVideoProvider);
    engine::Config::Override(engine::PlatformServices::kStoreProviderSetting, replay->start.storeProvider);
    return replay;
}

}  // namespace

bool StartGame(engine::Scene& scene, const engine::ProgramOptions& options, std::string* error) {
    const auto& flags = options.game;
    if (auto url = flags.find("account-url"); url != flags.end()) engine::Config::Override(StoredNames::kAccountServiceUrl, url->second);
    // A time-out of 1e300 or "inf" would otherwise quietly become something else when first used.
    if (!GameApi::CheckSettings(error)) return false;
    std::optional<ReplayFile> replay;
    if (auto file = flags.find("replay"); file != flags.end()) {
        // Flags that would choose another player, mode, level or output are refused rather than
        // ignored, before the file is opened.
        for (const char* other : {"bot", "mode", "level", "record"}) {
            if (flags.count(other)) {
                if (error) *error = std::string("--replay plays a recorded battle: it does not go with --") + other;
                return false;
            }
        }
        if (!options.scene.empty()) {
            if (error) *error = "--replay plays a recorded battle: it does not go with --scene";
            return false;
        }
        // Loaded ahead of InstallGame, so a bad replay ends the start before any game object
        // exists.
        replay = LoadReplay(file->second, error);
        if (!replay) return false;
    }
    if (!InstallGame(scene, error)) return false;
    ReplayDesk& replays = scene.GetService<ReplayDesk>();
    if (auto file = flags.find("record"); file != flags.end()) replays.SetRecordFile(file->second);
    if (flags.count("bot") || replay) replays.SetPrintBattleLines(true);
    if (replay) {
        // The battle is entered the way the recorded one was: through the loading overlay when it was up.
        const bool throughLoading = replay->start.loadingShown && TheUiManager::Instance;
        // Armed before either scene load, since the "Gameplay" builder calls BeginBattle as it
        // runs. The replay is moved away here, which is why throughLoading is worked out
        // beforehand.
        replays.Arm(std::move(*replay), ReplayDesk::Ending::QuitProgram, !options.headless);
        if (throughLoading) {
            TheUiManager::Instance->LoadScene(TheUiManager::SCENE::Gameplay);
        } else {
            scene.LoadScene("Gameplay");
        }
    }
    if (TheDataManager::Instance && (flags.count("mode") || flags.count("level"))) {
        ThePlayerData& player = TheDataManager::Instance->THE_DATA_PLAYER;
        if (auto mode = flags.find("mode"); mode != flags.end()) {
            // Set before the level, because --level changes the counter of the chosen mode. With
            // both flags given, the new mode's counter is the one that moves.
            player.eGAME_MODE = *TheEnumManager::FromName<TheEnumManager::GAME_MODE>(mode->second);
        }
        if (auto level = flags.find("level"); level != flags.end()) player.SetCURRENT_LEVEL(CountOf(level->second));
        // Saved at once, so a mode or level given for one run stays in the player's record for
        // later runs.
        TheDataManager::Instance->SaveDataPlayer();
    }
    if (flags.count("stay-on-level") && TheDataManager::Instance) {
        // Runs after --mode and --level are applied: "--level 5 --stay-on-level" pins the level
        // counter as that flag left it.
        scene.GetService<LevelPin>().Pin(TheDataManager::Instance->THE_DATA_PLAYER.CURRENT_LEVEL());
    }
    // Without --bot the flag is accepted but has no effect, and the same goes for --battles below.
    if (auto every = flags.find("stats-every"); every != flags.end() && flags.count("bot")) {
        scene.GetService<SoakMeter>().SetBattlesPerLine(CountOf(every->second));
    }
    if (flags.count("bot")) {
        auto battles = flags.find("battles");
        scene.GetService<BattleBot>().SetBattles(battles == flags.end() ? 1 : CountOf(battles->second));
    }
    return true;
}

// The full-screen function is handed over uncalled, so the stored choice is read when the window
// start runs it, not here.
engine::WindowStart GameWindowStart() { return {Palette::loading, Setting::ApplyStoredFullscreen}; }
