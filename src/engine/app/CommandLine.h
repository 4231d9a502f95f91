#pragma once
#include <cstdint>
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
    /// The scene to open first; empty opens the game's first scene.
    std::string scene;
    /// A PNG file to write the last frame's picture to; empty for none.
    std::string screenshot;
};

/// Reads argv into options. On an unknown flag or a bad value returns false with error naming it.
bool ParseCommandLine(int argc, const char* const* argv, ProgramOptions& options, std::string& error);
/// The usage text listing every flag.
std::string Usage();

}  // namespace engine
