// Headless playback of a recorded battle: the bot wins level 3 once, recorded as every battle is,
// then each iteration plays that replay back from its first frame to its result popup, checking
// its checksums on the way (the loading overlay before it is not counted in the frames, but is in
// the time). "realtime" is how many seconds of battle play back per second.
#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "content/BattleBot.h"
#include "content/ReplayDesk.h"
#include "data/TheDataManager.h"
#include "engine/platform/Application.h"
#include "ui/TheUiManager.h"

namespace {

void ReplayPlayback(benchmark::State& state) {
    // A run before this one may have left its bot's quit standing.
    engine::Application::ClearQuitRequest();
    BenchGame game(state, "arcfall-replay-bench", false);
    if (!game.ready()) return;
    engine::Scene& scene = game.scene();
    TheDataManager::Instance->THE_DATA_PLAYER.iCampaint_CurrentLevel = 3;
    scene.GetService<BattleBot>().SetBattles(1);
    TheUiManager::Instance->LoadScene(TheUiManager::SCENE::Gameplay);
    ReplayDesk& replays = scene.GetService<ReplayDesk>();
    for (int i = 0; i < 60 * 300 && !replays.hasLast(); ++i) game.RunFrame();
    engine::Application::ClearQuitRequest();
    scene.GetService<BattleBot>().SetBattles(0);
    if (!replays.lastTape()) {
        state.SkipWithError("the bot's battle did not end");
        return;
    }
    const std::int64_t tapeFrames = replays.lastTape()->frameCount;
    std::int64_t frames = 0;
    for (auto _ : state) {
        // As the popup's "watch replay" button does it, through the loading overlay.
        replays.WatchLast();
        while (replays.mode() != ReplayDesk::Mode::Playing) game.RunFrame();
        while (replays.mode() == ReplayDesk::Mode::Playing) game.RunFrame();
        frames += replays.frame();
        // The bot, idle now, still counts the replayed battle as one it played, and asks to quit.
        engine::Application::ClearQuitRequest();
    }
    state.counters["frames"] = double(tapeFrames);
    // Below the tape's frames when a playback went another way than the recording.
    state.counters["played"] = double(frames) / double(state.iterations());
    state.counters["realtime"] = benchmark::Counter(double(frames) / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(ReplayPlayback)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
