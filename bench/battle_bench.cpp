// The whole game frame of a busy battle: the real battle scene with 8 enemies in play and 20 of the
// player's projectiles in flight, kept at that by bringing in a new enemy for each one that dies and
// throwing again as projectiles retire; the player's hit points are topped up so the battle never
// ends. Measured once for the game's own work (what a headless frame costs) and once with drawing on
// SDL's software renderer at 1280 x 720.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "battle/combat/Arrow.h"
#include "battle/combat/Character.h"
#include "battle/combat/CharacterBase.h"
#include "battle/flow/TheLevel.h"
#include "battle/flow/TheObjectPoolingManager.h"
#include "content/Game.h"
#include "data/TheDataManager.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Config.h"
#include "engine/platform/Paths.h"
#include "engine/render/Renderer.h"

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

void BusyBattleFrame(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    engine::Log::SetStandardErrorEnabled(false);
    const auto dataDir = std::filesystem::temp_directory_path() / "arcfall-battle-bench";
    std::filesystem::create_directories(dataDir);
    engine::Paths::SetDataDirOverride(dataDir.string());
    engine::Paths::SetAssetsDir(ARCFALL_SOURCE_DIR "/assets");
    engine::Time::Reset();
    engine::Random::Seed(14);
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
        // Level 2 shows no tutorial; its own arrivals are stopped, the bench brings the enemies in.
        TheDataManager::Instance->THE_DATA_PLAYER.SetCURRENT_LEVEL(2);
        scene.LoadScene("Gameplay");
        for (int i = 0; i < 3; ++i) loop.RunFrame(1.0 / 60.0);
        TheLevel::Instance->StopAllCoroutines();
        TheLevel::Instance->CancelInvoke();
        BusyBattle battle(scene);
        // The walk-in, and long enough for every pool and every drawing size to exist.
        for (int i = 0; i < 120; ++i) {
            battle.TopUp();
            loop.RunFrame(1.0 / 60.0);
        }
        for (auto _ : state) {
            battle.TopUp();
            loop.RunFrame(1.0 / 60.0);
        }
        state.counters["enemies"] = battle.enemies();
        state.counters["objects"] = double(scene.Objects().size());
    }
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BusyBattleFrame)->Arg(0)->Arg(1)->ArgName("draw")->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
