#pragma once
#include <functional>
#include <string>

#include "engine/app/CommandLine.h"
#include "engine/render/Color.h"

namespace engine {

class Scene;

/// Registers the game with a fresh scene, with the options it was started with; false (with error
/// naming the file and field) when the game's data cannot be used.
using GameInstaller = std::function<bool(Scene&, const ProgramOptions&, std::string* error)>;

/// The whole program from its command line: returns the process exit code (0 done, 1 an unusable
/// start, 2 a bad command line). A window shows loadingColor from the moment it opens until the
/// game's first frame is drawn.
int ProgramMain(int argc, const char* const* argv, const GameInstaller& install, const std::vector<GameFlag>& gameFlags = {},
                const Color& loadingColor = Color::black());
/// Runs the program for already-parsed options.
int RunProgram(const ProgramOptions& options, const GameInstaller& install, const std::vector<GameFlag>& gameFlags = {},
               const Color& loadingColor = Color::black());

}  // namespace engine
