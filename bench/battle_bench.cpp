// The whole game frame of a busy battle: the real battle scene with 8 enemies in play and 20 of the
// player's projectiles in flight, kept at that by bringing in a new enemy for each one that dies and
// throwing again as projectiles retire; the player's hit points are topped up so the battle never
// ends. Measured once for the game's own work (what a headless frame costs) and once with drawing on
// SDL's software renderer at 1280 x 720, and drawn once more with the game-over popup over it.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchGame.h"
#include "battle/combat/Arrow.h"
#include "battle/combat/Character.h"
#include "battle/combat/CharacterBase.h"
#include "battle/flow/TheLevel.h"
#include "battle/flow/TheObjectPoolingManager.h"
#include "data/TheDataManager.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "ui/TheUiManager.h"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr int kEnemies = 8;
constexpr int kProjectiles = 20;
constexpr const char* kEnemyKinds[] = {"Prefabs/Characters/EnemyArcher_1", "Prefabs/Characters/EnemyArcher_2",
                                       "Prefabs/Characters/EnemyArcher_3", "Prefabs/Characters/EnemyMagic",
                                       "Prefabs/Characters/EnemySoldier"};

class BusyBattle {
public:
    explicit BusyBattle(engine::Scene& scene) : m_scene(scene) {}

    /// Brings the battle back to 8 living enemies, 20 projectiles in flight and a living player.
    void TopUp() {
        std::erase_if(m_enemies, [](const engine::Ref<CharacterBase>& enemy) { return !enemy || enemy->isDie(); });
        while (int(m_enemies.size()) < kEnemies) m_enemies.emplace_back(Spawn(kEnemyKinds[m_spawned++ % std::size(kEnemyKinds)]));
        Character* player = Character::Instance;
        if (!player) return;
        if (player->CURRENT_HP() < player->ORIGINAL_HP()) player->SetCURRENT_HP(player->ORIGINAL_HP());
        auto* pool = TheObjectPoolingManager::Instance->GetObjectPooling(TheEnumManager::POOL::main_character_weapon);
        int flying = 0;
        for (const auto& copy : pool->LIST_POOL) flying += copy && copy->activeSelf();
        for (int i = flying; i < kProjectiles; ++i) Throw(*player, *pool);
    }

    int enemies() const { return int(m_enemies.size()); }

private:
    CharacterBase* Spawn(const char* path) {
        engine::GameObject& object = m_scene.Instantiate(*engine::Resources::Load(path), {1000, 1000, 0}, {});
        object.SetActive(false);
        object.SetActive(true);
        auto* enemy = object.GetComponent<CharacterBase>();
        enemy->Init();
        return enemy;
    }

    static void Throw(Character& player, TheObjectPoolingManager::PoolingObject& pool) {
        engine::GameObject* projectile = pool.GetObject();
        Arrow* arrow = projectile->GetComponent<Arrow>();
        arrow->Init(player);
        const float angle = engine::Random::Range(20.0f, 60.0f) * engine::kDegToRad;
        projectile->transform.SetPosition(Vec3(player.CURRENT_POS() + Vec2{0.45f, 1.25f}, 0.0f));
        projectile->transform.SetEulerAngles({0.0f, 0.0f, angle * engine::kRadToDeg - 90.0f});
        projectile->SetActive(true);
        arrow->AddForce(Vec2{std::cos(angle), std::sin(angle)} * engine::Random::Range(12.0f, 22.0f));
    }

    engine::Scene& m_scene;
    std::vector<engine::Ref<CharacterBase>> m_enemies;
    int m_spawned = 0;
};

/// The busy battle's frames, drawn or not, with the game-over popup shown over it or not.
void RunBusyBattle(benchmark::State& state, bool draw, bool underGameOver) {
    engine::Random::Seed(14);
    BenchGame game(state, "arcfall-battle-bench", draw);
    if (!game.ready()) return;
    engine::Scene& scene = game.scene();
    // Level 2 shows no tutorial; its own arrivals are stopped, the bench brings the enemies in.
    TheDataManager::Instance->THE_DATA_PLAYER.SetCURRENT_LEVEL(2);
    scene.LoadScene("Gameplay");
    for (int i = 0; i < 3; ++i) game.RunFrame();
    TheLevel::Instance->StopAllCoroutines();
    TheLevel::Instance->CancelInvoke();
    BusyBattle battle(scene);
    // The walk-in, and long enough for every pool and every drawing size to exist.
    for (int i = 0; i < 120; ++i) {
        battle.TopUp();
        game.RunFrame();
        // Shown once the battle is full, so the frames measured draw it over the whole battle.
        if (underGameOver && i == 60) TheUiManager::Instance->ShowPopup(TheUiManager::POP_UP::gameover);
    }
    for (auto _ : state) {
        battle.TopUp();
        game.RunFrame();
    }
    state.counters["enemies"] = battle.enemies();
    state.counters["objects"] = double(scene.Objects().size());
}

void BusyBattleFrame(benchmark::State& state) { RunBusyBattle(state, state.range(0) != 0, false); }
BENCHMARK(BusyBattleFrame)->Arg(0)->Arg(1)->ArgName("draw")->Unit(benchmark::kMicrosecond)->MinTime(2.0);

/// Drawn, with the game-over popup's dim over the whole battle.
void BusyBattleFrameUnderGameOver(benchmark::State& state) { RunBusyBattle(state, true, true); }
BENCHMARK(BusyBattleFrameUnderGameOver)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
