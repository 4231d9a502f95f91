#include "engine/app/Program.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "engine/app/HeadlessRunner.h"
#include "engine/app/MediaSession.h"
#include "engine/app/Screenshot.h"
#include "engine/app/WindowRunner.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/Config.h"
#include "engine/platform/Files.h"
#include "engine/platform/InstanceLock.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/SpriteProperty.h"
#include "engine/ui/UiSystem.h"

#ifdef __EMSCRIPTEN__
#include "engine/app/web/Page.h"
#endif

namespace engine {
namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "arcfall: %s\n", message.c_str());
    Log::Error(message);
    return 1;
}

std::uint64_t ClockSeed() {
    return std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
}

bool LoadConfiguration(std::string& error) {
    const std::string assets = Paths::AssetsDir();
    if (assets.empty()) {
        error = "cannot find the game's assets folder (config.json) beside the program or in its source tree";
        return false;
    }
    return Config::Load(assets + "/config.json", Paths::ConfigDir() + "/config.json", &error);
}

/// The asked-for scene, else one the game asked for as it installed, else the first of the game's
/// usual start scenes it registered.
bool OpenFirstScene(Scene& scene, const std::string& asked, std::string& error) {
    if (!asked.empty()) {
        if (scene.HasSceneBuilder(asked)) return scene.LoadScene(asked);
        error = "bad value '" + asked + "' for --scene NAME: the game has no such scene";
        return false;
    }
    if (scene.IsLoadPending()) return true;
    for (const char* name : {"Menu", "Gameplay"}) {
        if (scene.HasSceneBuilder(name)) return scene.LoadScene(name);
    }
    return true;
}

}  // namespace

int ProgramMain(int argc, const char* const* argv, const GameInstaller& install, const std::vector<GameFlag>& gameFlags,
                const WindowStart& windowStart) {
    ProgramOptions options;
    std::string error;
#ifdef __EMSCRIPTEN__
    // A page has no command line: its address carries the flags, and the build's data file the assets.
    const PageCommandLine page(gameFlags);
    if (!page.error().empty()) {
        std::fprintf(stderr, "arcfall: %s\n", page.error().c_str());
        return 2;
    }
    argc = page.argc();
    argv = page.argv();
    Paths::SetAssetsDir(kPageAssetsDir);
#endif
    if (!ParseCommandLine(argc, argv, options, error, gameFlags)) {
        std::fprintf(stderr, "arcfall: %s\n\n%s", error.c_str(), Usage(gameFlags).c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(Usage(gameFlags).c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("%s %s\n", Application::productName().c_str(), Application::version().c_str());
        return 0;
    }
#ifdef __EMSCRIPTEN__
    // The frames gave the page back to the browser, so main's return would reach no one: exit tells the
    // page the program has closed.
    std::exit(RunProgram(options, install, gameFlags, windowStart));
#else
    return RunProgram(options, install, gameFlags, windowStart);
#endif
}

int RunProgram(const ProgramOptions& options, const GameInstaller& install, const std::vector<GameFlag>& gameFlags,
               const WindowStart& windowStart) {
    Paths::SetDataDirOverride(options.dataDir);
    // Before the log is opened: a second copy must not so much as append to the first one's files.
    const InstanceLock lock(Paths::LockFile());
    if (lock.state() == InstanceLock::State::Busy) {
        std::fprintf(stderr, "arcfall: another %s is running with the data folder %s; close it first\n",
                     Application::productName().c_str(), Paths::DataDir().c_str());
        return 1;
    }
    if (!Log::OpenFile(Paths::LogFile())) std::fprintf(stderr, "arcfall: cannot write the log %s\n", Paths::LogFile().c_str());
    if (lock.state() == InstanceLock::State::Unavailable) Log::Warning("no lock on the data folder, " + lock.error());
    if (lock.state() == InstanceLock::State::Held) {
        RemoveLeftOverTemporaries(Paths::DataDir());
        if (Paths::ConfigDir() != Paths::DataDir()) RemoveLeftOverTemporaries(Paths::ConfigDir());
    }
    for (const auto& channel : options.logChannels) Log::EnableChannel(channel);
    Log::SetVerbose(options.verbose);
    const std::uint64_t seed = options.seed.value_or(ClockSeed());
    Random::Seed(seed);
    Log::Debug("random", "seed " + std::to_string(seed));

    std::string error;
    if (!LoadConfiguration(error)) return Fail(error);

    int exitCode = 0;
    {
        // Headless: no display and no sound card are needed or wanted (SDL's dummy drivers).
        MediaSession media(options.headless);
        if (!media.ok()) return Fail(media.error());
        Scene scene;
        FrameLoop loop(scene);
        // Presses reach buttons and colliders from the first frame, whatever the game builds, and
        // animation clips can switch sprites found under the assets folder.
        scene.GetService<UiSystem>();
        SpriteLibrary::SetRoot(Paths::AssetsDir());
        SpriteProperty::Register(scene);
        // The window opens, in the loading colour, before the sound device is sought and the game
        // reads its data and builds its first scene: the player sees the game start at once.
        std::optional<WindowRunner> window;
        if (!options.headless) {
            if (windowStart.beforeOpen) windowStart.beforeOpen();
            window.emplace(loop);
            if (!window->Open(&error, windowStart.firstColor)) return Fail(error);
        }
        media.OpenSound();
        if (!install(scene, options, &error)) return Fail(error);
        if (!OpenFirstScene(scene, options.scene, error)) {
            std::fprintf(stderr, "arcfall: %s\n\n%s", error.c_str(), Usage(gameFlags).c_str());
            return 2;
        }
        const auto writeScreenshot = [&] {
            if (!options.screenshot.empty() && !Screenshot::Write(scene, options.screenshot, &error)) exitCode = Fail(error);
        };
        if (options.headless) {
            HeadlessRunner(loop).Run(options.frames);
            writeScreenshot();
        } else {
#ifdef __EMSCRIPTEN__
            PageRunner(loop, *window).Run(options.frames);
#else
            window->Run(options.frames);
#endif
            writeScreenshot();
        }
    }
    // The scene is gone, so every object had its OnDestroy (the game saves there); settings last.
    if (!PlayerPrefs::Save()) exitCode = 1;
    Log::OpenFile({});
    return exitCode != 0 ? exitCode : Application::exitStatus();
}

}  // namespace engine
