#include "content/GameStart.h"

#include <charconv>

#include "battle/flow/TheEnumManager.h"
#include "content/BattleBot.h"
#include "content/Game.h"
#include "content/LevelPin.h"
#include "content/SoakMeter.h"
#include "data/StoredNames.h"
#include "data/TheDataManager.h"
#include "engine/core/Scene.h"
#include "engine/platform/Config.h"
#include "engine/platform/Http.h"
#include "online/GameApi.h"

namespace {

bool IsCount(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value >= 1;
}

int CountOf(std::string_view text) {
    int value = 1;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

std::vector<engine::GameFlag> GameFlags() {
    return {
        {"mode", "campain|nightmare", "play in this mode (saved as the chosen mode)",
         [](std::string_view v) { return TheEnumManager::FromName<TheEnumManager::GAME_MODE>(v).has_value(); }},
        {"level", "N", "set the chosen mode's level counter to N (N >= 1)", IsCount},
        {"bot", "", "let the built-in player play through the real pointer", nullptr},
        {"battles", "N", "with --bot: play N battles in a row, then quit (default 1)", IsCount},
        {"stay-on-level", "", "play every battle on the level the first one starts at", nullptr},
        {"stats-every", "N", "with --bot: print memory and mean frame cost after every N battles", IsCount},
        {"account-url", "URL", "base URL of the account service (https, or http to a loopback host)",
         [](std::string_view v) { return engine::Http::RefusalOf(std::string(v)).empty(); }},
    };
}

bool StartGame(engine::Scene& scene, const engine::ProgramOptions& options, std::string* error) {
    const auto& flags = options.game;
    if (auto url = flags.find("account-url"); url != flags.end()) engine::Config::Override(StoredNames::kAccountServiceUrl, url->second);
    // A time-out of 1e300 or "inf" would otherwise quietly become something else when first used.
    if (!GameApi::CheckSettings(error)) return false;
    if (!InstallGame(scene, error)) return false;
    if (TheDataManager::Instance && (flags.count("mode") || flags.count("level"))) {
        ThePlayerData& player = TheDataManager::Instance->THE_DATA_PLAYER;
        if (auto mode = flags.find("mode"); mode != flags.end()) {
            player.eGAME_MODE = *TheEnumManager::FromName<TheEnumManager::GAME_MODE>(mode->second);
        }
        if (auto level = flags.find("level"); level != flags.end()) player.SetCURRENT_LEVEL(CountOf(level->second));
        TheDataManager::Instance->SaveDataPlayer();
    }
    if (flags.count("stay-on-level") && TheDataManager::Instance) {
        scene.GetService<LevelPin>().Pin(TheDataManager::Instance->THE_DATA_PLAYER.CURRENT_LEVEL());
    }
    if (auto every = flags.find("stats-every"); every != flags.end() && flags.count("bot")) {
        scene.GetService<SoakMeter>().SetBattlesPerLine(CountOf(every->second));
    }
    if (flags.count("bot")) {
        auto battles = flags.find("battles");
        scene.GetService<BattleBot>().SetBattles(battles == flags.end() ? 1 : CountOf(battles->second));
    }
    return true;
}
