// Cost of a battle frame carrying 100 pooled effects and 40 floating damage numbers, kept alive by
// topping the pools up as effects retire, as a busy fight does: once for the game's own work, and
// once with drawing on SDL's software renderer at 1280 x 720.
#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "battle/flow/MainCode_Gameplay.h"
#include "battle/flow/TheObjectPoolingManager.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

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
    BenchGame game(state, "arcfall-combat-bench", state.range(0) != 0);
    if (!game.ready()) return;
    game.scene().LoadScene("Gameplay");
    for (int i = 0; i < 3; ++i) game.RunFrame();
    for (auto _ : state) {
        TopUp();
        game.RunFrame();
    }
}
BENCHMARK(BusyBattleFrame)->Arg(0)->Arg(1)->ArgName("draw")->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
