// Cost of a battle frame carrying 100 pooled effects and 40 floating damage numbers, kept alive by
// topping the pools up as effects retire, as a busy fight does: once for the game's own work, and
// once with drawing on SDL's software renderer at 1280 x 720.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "battle/flow/MainCode_Gameplay.h"
#include "battle/flow/TheObjectPoolingManager.h"
#include "content/Game.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Config.h"
#include "engine/platform/Paths.h"
#include "engine/render/Renderer.h"

namespace {

using POOL = TheEnumManager::POOL;

constexpr POOL kEffectKinds[] = {POOL::effect_explosion_yellow, POOL::effect_explosion_Blue, POOL::effect_explosion_Freeze,
                                 POOL::effect_explosion_Boss,   POOL::effect_blood,          POOL::effect_smock,
                                 POOL::effect_freeze_break};

int ActiveIn(POOL kind) {
    int active = 0;
    for (auto& copy : TheObjectPoolingManager::Instance->GetObjectPooling(kind)->LIST_POOL) active += copy && copy->activeSelf();
    return active;
}

/// Brings the number of live effects back to 100 and of floating numbers to 40.
void TopUp() {
    int effects = 0;
    for (POOL kind : kEffectKinds) effects += ActiveIn(kind);
    for (int i = effects; i < 100; ++i) {
        engine::GameObject* effect =
            TheObjectPoolingManager::Instance->GetObjectPooling(kEffectKinds[i % std::size(kEffectKinds)])->GetObject();
        effect->transform.SetPosition({engine::Random::Range(-11.0f, 11.0f), engine::Random::Range(-6.0f, 6.0f), 0});
        effect->SetActive(true);
    }
    for (int i = ActiveIn(POOL::effect_text_score); i < 40; ++i) {
        MainCode_Gameplay::Instance->SetTextDamage(engine::Random::Range(1, 200),
                                                   {engine::Random::Range(-11.0f, 11.0f), engine::Random::Range(-5.0f, 5.0f)});
    }
}

void BusyBattleFrame(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    engine::Log::SetStandardErrorEnabled(false);
    const auto dataDir = std::filesystem::temp_directory_path() / "arcfall-combat-bench";
    std::filesystem::create_directories(dataDir);
    engine::Paths::SetDataDirOverride(dataDir.string());
    engine::Paths::SetAssetsDir(ARCFALL_SOURCE_DIR "/assets");
    engine::Time::Reset();
    std::string error;
    if (!engine::Config::Load(engine::Paths::AssetsDir() + "/config.json", "", &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        engine::Scene scene;
        engine::FrameLoop loop(scene);
        if (!InstallGame(scene, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        auto& renderer = scene.GetService<engine::Renderer>();
        if (draw) {
            renderer.UseSoftware(1280, 720);
            renderer.SetDrawPolicy(engine::Renderer::DrawPolicy::EveryFrame);
        }
        scene.LoadScene("Gameplay");
        for (int i = 0; i < 3; ++i) loop.RunFrame(1.0 / 60.0);
        for (auto _ : state) {
            TopUp();
            loop.RunFrame(1.0 / 60.0);
        }
    }
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BusyBattleFrame)->Arg(0)->Arg(1)->ArgName("draw")->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
