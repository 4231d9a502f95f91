// Engine bookkeeping costs: what one frame costs before any physics or drawing is added.
#include <benchmark/benchmark.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {

// The update is a single addition, so a frame full of these measures mostly the engine's own walk
// over its components.
struct Spinner : engine::Component {
    float angle = 0;
    void Update() override { angle += engine::Time::deltaTime; }
};

struct Churn : engine::Component {
    int perFrame = 0;
    void Update() override {
        // Each object is destroyed in the same pass that creates it, so the scene does not grow
        // with the number of iterations.
        for (int i = 0; i < perFrame; ++i) {
            engine::GameObject& o = scene().CreateObject("bullet");
            o.AddComponent<Spinner>();
            scene().Destroy(o);
        }
    }
};

void FrameOfObjectsWithUpdate(benchmark::State& state) {
    engine::Time::Reset();
    engine::Scene scene;
    engine::FrameLoop loop(scene);
    for (int i = 0; i < state.range(0); ++i) scene.CreateObject("o").AddComponent<Spinner>();
    // One untimed frame takes the first-frame work of the newly added components out of the
    // measurement.
    loop.RunFrame(1.0 / 60);
    for (auto _ : state) loop.RunFrame(1.0 / 60);
    state.counters["objects"] = double(state.range(0));
}
BENCHMARK(FrameOfObjectsWithUpdate)->Arg(500)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The 500 spinners match the smaller case of FrameOfObjectsWithUpdate, so the gap between the two
// results is roughly the price of 1000 creations and destructions.
void FrameWithInstantiateAndDestroy(benchmark::State& state) {
    engine::Time::Reset();
    engine::Scene scene;
    engine::FrameLoop loop(scene);
    scene.CreateObject("churn").AddComponent<Churn>().perFrame = int(state.range(0));
    for (int i = 0; i < 500; ++i) scene.CreateObject("o").AddComponent<Spinner>();
    for (auto _ : state) loop.RunFrame(1.0 / 60);
}
BENCHMARK(FrameWithInstantiateAndDestroy)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Every call gets its own name, Later0, Later1 and so on. At 1/60 s a frame, a delay of 1e6 s is
// 60 million frames away.
void FrameWithPendingInvokes(benchmark::State& state) {
    engine::Time::Reset();
    engine::Scene scene;
    engine::FrameLoop loop(scene);
    auto& owner = scene.CreateObject("owner").AddComponent<Spinner>();
    // Far in the future: each frame pays for looking at them, none fires.
    for (int i = 0; i < state.range(0); ++i) owner.Invoke("Later" + std::to_string(i), 1e6f, [] {});
    for (auto _ : state) loop.RunFrame(1.0 / 60);
}
BENCHMARK(FrameWithPendingInvokes)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
