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

/// How the window starts. It opens before the game is installed, so that the player sees the game
/// start at once: it shows firstColor until the game's first frame is drawn, and beforeOpen lets
/// the game settle first what the window must open with (its stored full-screen choice).
struct WindowStart {
    Color firstColor = Color::black();
    std::function<void()> beforeOpen;
};

/// The whole program from its command line: returns the process exit code (0 done, 1 an unusable
/// start, 2 a bad command line).
int ProgramMain(int argc, const char* const* argv, const GameInstaller& install, const std::vector<GameFlag>& gameFlags = {},
                const WindowStart& windowStart = {});
/// Runs the program for already-parsed options.
int RunProgram(const ProgramOptions& options, const GameInstaller& install, const std::vector<GameFlag>& gameFlags = {},
               const WindowStart& windowStart = {});

}  // namespace engine
