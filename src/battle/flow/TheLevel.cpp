/*
 * Runs one battle level, from preparing its enemies to announcing the win or loss. Awake makes the
 * random enemies if asked to, then Start posts the opening events and calls Play, which picks the
 * pace and starts the IePlay coroutine. IePlay brings the enemies in LIST_ENEMY on one at a time,
 * holding back while the field is full. Deaths and projectiles come back as events, which keep the
 * enemy count and LIST_ARROW_IN_GAMEPLAY current.
 */
#include "battle/flow/TheLevel.h"

#include <string>

#include "battle/combat/Arrow.h"
#include "battle/combat/CharacterBase.h"
#include "battle/combat/CharacterData.h"
#include "battle/combat/GameMath.h"
#include "battle/combat/TheCollider.h"
#include "battle/flow/MainCode_Gameplay.h"
#include "battle/flow/TheEventManager.h"
#include "data/TheDataManager.h"
#include "data/TheWeaponManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "ui/TheUiManager.h"

namespace {
// While the field has room, arrivals come at 2, 6 and 10 seconds in the campaign, and at 2, 5 and
// 8 in nightmare.
constexpr float kFirstArrivalSeconds = 2.0f;
constexpr float kCampaignIntervalSeconds = 4.0f;
constexpr float kNightmareIntervalSeconds = 3.0f;
constexpr float kFullFieldRetrySeconds = 1.0f;

bool IsPlayerRecord(const CharacterData& record) {
    return record.eKindOfCharacter == TheEnumManager::KIND_OF_CHARACTER::character;
}

// Null when there is no data manager; callers then fall back to level 1 and campaign mode.
ThePlayerData* Player() { return TheDataManager::Instance ? &TheDataManager::Instance->THE_DATA_PLAYER : nullptr; }
}  // namespace

void TheLevel::Awake() {
    // The first level to wake holds Instance; OnDestroy clears it only for that holder, so
    // destroying another level leaves it set.
    if (!Instance) Instance = this;
    LIST_ARROW_IN_GAMEPLAY.clear();
    if (isDefaul) {
        CreateLevel();
    } else {
        // A provisional total: IePlay replaces it with the length of LIST_ENEMY.
        iTOTAL_ENEMY = transform().childCount();
    }
}

void TheLevel::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TheLevel::OnEnable() {
    TheEventManager::OnCharacterDie.Subscribe<&TheLevel::HandeOnCharacterDie>(this);
    TheEventManager::OnNewArrow.Subscribe<&TheLevel::HandleOnNewArrow>(this);
    TheEventManager::OnDestroyArrow.Subscribe<&TheLevel::HandleOnDestroyArrow>(this);
}

// While disabled, the level counts no deaths and tracks no projectiles.
void TheLevel::OnDisable() {
    TheEventManager::OnCharacterDie.Unsubscribe<&TheLevel::HandeOnCharacterDie>(this);
    TheEventManager::OnNewArrow.Unsubscribe<&TheLevel::HandleOnNewArrow>(this);
    TheEventManager::OnDestroyArrow.Unsubscribe<&TheLevel::HandleOnDestroyArrow>(this);
}

void TheLevel::CreateLevel() {
    engine::Log::Info("*** RANDOM LEVEL ***");
    if (!TheWeaponManager::Instance) return;
    std::vector<CharacterData>& records = TheWeaponManager::Instance->LIST_CHARACTER_DATA;
    bool anyEnemy = false;
    for (const CharacterData& record : records) anyEnemy = anyEnemy || !IsPlayerRecord(record);
    if (!anyEnemy) {
        // Drawing until an enemy record comes up would never end.
        engine::Log::Warning("LEVEL: no enemy record to make a random level from");
        return;
    }
    const std::int32_t count = GameMath::GetNumberEnemyEachLevel();
    for (std::int32_t made = 0; made < count; ++made) {
        const CharacterData* record = nullptr;
        // Redraws until the record is not the player's; the check above guarantees that one
        // exists. The same record may be drawn for several enemies.
        do {
            record = &records[size_t(engine::Random::Range(0, int(records.size())))];
        } while (IsPlayerRecord(*record));
        const engine::Template* prefab = record->GetPrefab();
        // A record without a prefab still uses up its turn, so the level can have fewer enemies
        // than count.
        if (!prefab) continue;
        engine::GameObject& enemy = scene().Instantiate(*prefab, engine::Vec3(HIDE_POS, 0.0f), {});
        if (auto* character = enemy.GetComponent<CharacterBase>()) LIST_ENEMY.emplace_back(character);
        // Enemies wait inactive until IePlay activates them in list order.
        enemy.SetActive(false);
    }
}

void TheLevel::Start() {
    TheEventManager::PostGameEvent_OnStartLevel();
    const std::int32_t level = Player() ? Player()->CURRENT_LEVEL() : 1;
    engine::Log::Info("LEVEL: " + std::to_string(level));
    if (level == 1) {
        engine::Log::Info("tutorial");
        if (TheUiManager::Instance) TheUiManager::Instance->ShowPopup(TheUiManager::POP_UP::tutorial);
    }
    Play();
    // Posted before any enemy arrives, since IePlay begins with a wait.
    TheEventManager::PostGameEvent_OnLoadLevelDone();
}

void TheLevel::Play() {
    const auto mode = Player() ? Player()->eGAME_MODE : TheEnumManager::GAME_MODE::campain;
    if (mode == TheEnumManager::GAME_MODE::campain) _waitToApearEnemy = kCampaignIntervalSeconds;
    if (mode == TheEnumManager::GAME_MODE::nightmare) _waitToApearEnemy = kNightmareIntervalSeconds;
    StartCoroutine(IePlay(_waitToApearEnemy));
    if (MainCode_Gameplay::Instance) MainCode_Gameplay::Instance->GAME_MANAGER.SetStatus(GameManager::GAME_STATUS::playing);
}

engine::Sequence TheLevel::IePlay(float waitSeconds) {
    co_await engine::WaitForSeconds(kFirstArrivalSeconds);
    // Both counters start from the full list, so enemies still waiting to come on count towards
    // the win.
    iTOTAL_ENEMY = iCountTotalEnemyOnGameplay = std::int32_t(LIST_ENEMY.size());
    for (std::int32_t i = 0; i < iTOTAL_ENEMY; ++i) {
        // Checked again after each wait, because a place frees up only when an enemy stops being
        // active.
        while (CountEnemyOnGameplay() > kMostEnemiesInPlay - 1) {
            engine::Log::Debug("level", "eight enemies in play: the next waits");
            co_await engine::WaitForSeconds(kFullFieldRetrySeconds);
        }
        CharacterBase* enemy = LIST_ENEMY[size_t(i)].get();
        if (enemy) {
            enemy->gameObject().SetActive(true);
            // Only the last enemy of a boss level becomes the boss, and the flag is set before
            // Init runs.
            if (i == iTOTAL_ENEMY - 1 && GameMath::IsBossLevel()) enemy->IsBoss = true;
            enemy->Init();
        }
        if (MainCode_Gameplay::Instance) {
            // Shows the share of enemies brought on, not killed: with five, the first gives 0.2
            // and the last 1.0. The casts avoid integer division.
            MainCode_Gameplay::Instance->m_EnemyBar.SetFillmount(float(i + 1) / float(iTOTAL_ENEMY));
        }
        co_await engine::WaitForSeconds(waitSeconds);
    }
}

std::int32_t TheLevel::CountEnemyOnGameplay() const {
    std::int32_t sum = 0;
    // A negative total is raised to 0 before the cast, which would otherwise turn it into a huge
    // number; the list size then keeps the index in range.
    const size_t looked = std::min(LIST_ENEMY.size(), size_t(std::max(0, iTOTAL_ENEMY)));
    for (size_t i = 0; i < looked; ++i) {
        const CharacterBase* enemy = LIST_ENEMY[i].get();
        if (enemy && enemy->gameObject().activeInHierarchy()) ++sum;
    }
    return sum;
}

void TheLevel::HandeOnCharacterDie(CharacterBase& character) {
    if (character.IsPlayer()) {
        TheEventManager::PostGameEvent_OnGameOver();
        return;
    }
    --iCountTotalEnemyOnGameplay;
    // Testing for exactly 0 posts the win once: with three enemies, the third death does it.
    if (iCountTotalEnemyOnGameplay == 0) TheEventManager::PostGameEvent_OnGameWin();
}

void TheLevel::HandleOnNewArrow(Arrow& arrow) { LIST_ARROW_IN_GAMEPLAY.emplace_back(arrow); }

void TheLevel::HandleOnDestroyArrow(Arrow& arrow) {
    for (auto it = LIST_ARROW_IN_GAMEPLAY.begin(); it != LIST_ARROW_IN_GAMEPLAY.end(); ++it) {
        if (it->get() == &arrow) {
            // Erasing invalidates the iterator, so the loop must end here. An arrow not in the
            // list is ignored.
            LIST_ARROW_IN_GAMEPLAY.erase(it);
            return;
        }
    }
}

// Entries that are gone or inactive are skipped, and a projectile whose collider has another tag,
// or none, does not count.
bool TheLevel::CheckArrowAlive() const {
    for (const auto& entry : LIST_ARROW_IN_GAMEPLAY) {
        const Arrow* arrow = entry.get();
        if (!arrow || !arrow->gameObject().activeInHierarchy()) continue;
        const TheCollider* tag = arrow->gameObject().GetComponent<TheCollider>();
        if (tag && tag->eCollider == TheEnumManager::COLLIDER::is_weapon) return true;
    }
    return false;
}

// Looks at health and not at whether the object is active, so a waiting enemy with health above 0
// counts as alive.
bool TheLevel::CheckEnemyAlive() const {
    // Dead enemies are removed 2 s after they fall: those are simply not alive any more.
    for (const auto& entry : LIST_ENEMY) {
        if (const CharacterBase* enemy = entry.get(); enemy && enemy->CURRENT_HP() > 0) return true;
    }
    return false;
}
