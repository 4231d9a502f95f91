#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// What the command line asked for. Flags are read by one table in CommandLine.cpp, which also
/// prints the usage, so a flag and its help text cannot drift apart.
struct ProgramOptions {
    bool help = false;
    bool version = false;
    /// No window and no audio device; fixed 1/60 s frames as fast as the machine allows.
    bool headless = false;
    /// Stop after this many frames; unset runs until the program quits.
    std::optional<std::int64_t> frames;
    /// Where the save file, settings and log live; empty for the desktop's usual folders.
    std::string dataDir;
    /// Seed of the engine's random generator; unset seeds from the clock.
    std::optional<std::uint64_t> seed;
    /// Debug log channels to switch on.
    std::vector<std::string> logChannels;
    /// Echo every log line to standard error, not only warnings, errors and the switched-on channels.
    bool verbose = false;
    /// The scene to open first; empty opens the game's first scene.
    std::string scene;
    /// A PNG file to write the last frame's picture to; empty for none.
    std::string screenshot;
    /// The game's own flags that were given: name (without "--") to value ("" for a flag without one).
    std::map<std::string, std::string, std::less<>> game;
};

/// A flag the game adds to the program's command line; the engine parses it and lists it in the usage.
struct GameFlag {
    std::string name;
    /// Shown in the usage; empty for a flag that takes no value.
    std::string valueName;
    std::string help;
    /// Whether a value is acceptable (not asked for flags without a value).
    std::function<bool(std::string_view value)> accepts;
};

/// Reads argv into options. On an unknown flag or a bad value returns false with error naming it.
bool ParseCommandLine(int argc, const char* const* argv, ProgramOptions& options, std::string& error,
                      const std::vector<GameFlag>& gameFlags = {});
/// The command line a page address asks for, its query without the "?": "bot=1&battles=1&seed=7" is
/// "--bot --battles=1 --seed=7". A flag that takes no value is given by "1" or nothing and left out by
/// "0"; names and values are URL-decoded. Entries the program does not know are passed on for the
/// parser to name. False with error naming the entry when one is not URL-encoded properly.
bool ArgumentsFromQuery(std::string_view query, std::vector<std::string>& arguments, std::string& error,
                        const std::vector<GameFlag>& gameFlags = {});
/// The usage text listing every flag, the game's after the program's.
std::string Usage(const std::vector<GameFlag>& gameFlags = {});

}  // namespace engine
