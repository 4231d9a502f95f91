#pragma once
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/app/Program.h"

namespace engine {
class Scene;
}

/// The game's own command-line flags: --mode, --level (start a battle there, for testing), --bot
/// and --battles (the built-in player), --stay-on-level and --stats-every (long bot runs).
std::vector<engine::GameFlag> GameFlags();
/// The window's start: the loading colour, and the stored full-screen choice applied before it opens.
engine::WindowStart GameWindowStart();
/// Installs the game and applies its flags: what the program runs before the first frame.
bool StartGame(engine::Scene& scene, const engine::ProgramOptions& options, std::string* error);
