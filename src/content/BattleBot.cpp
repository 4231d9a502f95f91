#include "content/BattleBot.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "battle/combat/Character.h"
#include "battle/combat/CharacterBase.h"
#include "battle/flow/MainCode_Gameplay.h"
#include "battle/flow/TheSupportManager.h"
#include "battle/flow/TheLevel.h"
#include "data/TheDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/Gameover.h"
#include "ui/MainCode_Menu.h"
#include "ui/Note.h"
#include "ui/Rate.h"
#include "ui/TheUiManager.h"
#include "ui/Tutorial.h"
#include "ui/Victory.h"

using engine::Vec2;
using POP_UP = TheUiManager::POP_UP;

namespace {

/// The thrown projectile's fall, units/s²: mass 1 at gravity scale 3.
constexpr float kGravity = 29.4f;
/// The throw's force rule of the aiming input: F = 5 + D x 22 / 5, D the drag in [0.2, 7].
constexpr float kMinForce = 5.0f, kMaxForce = 22.0f, kMaxDrag = 7.0f, kMinDrag = 0.2f;
/// Where a throw leaves the hand, from the character's hips.
constexpr Vec2 kReleaseOffset{0.45f, 1.25f};
/// Where a head is, from a combatant's hips, before its scale.
constexpr Vec2 kHeadOffset{0.0f, 1.15f};
/// The battlefield a press may begin on: clear of the HUD along the top.
constexpr float kFieldLeft = -11.5f, kFieldRight = 11.5f, kFieldBottom = -6.4f, kFieldTop = 4.2f;
constexpr int kDragFrames = 4;
constexpr float kRestSeconds = 0.9f;
constexpr int kTapCooldownFrames = 20;
/// Between two taps in the shop: each answers within the frame it lands in.
constexpr int kShopTapFrames = 6;
/// Enemies on the field at once that make the player outnumbered.
constexpr int kOutnumberedAt = 3;
/// Game seconds after a support tap before the next throw begins.
constexpr float kSupportRestSeconds = 0.3f;

float ForceOfDrag(float drag) { return kMinForce + drag * kMaxForce / kMinForce; }
float DragForForce(float force) { return engine::Clamp((force - kMinForce) * kMinForce / kMaxForce, kMinDrag, kMaxDrag); }

/// The launch angle (radians) that carries a throw of this speed through the offset, on the lower
/// arc; none when the speed cannot reach it.
std::optional<float> LowArcAngle(Vec2 offset, float speed) {
    const float v2 = speed * speed;
    const float root = v2 * v2 - kGravity * (kGravity * offset.x * offset.x + 2.0f * offset.y * v2);
    if (root < 0.0f || offset.x <= 0.0f) return std::nullopt;
    return std::atan((v2 - std::sqrt(root)) / (kGravity * offset.x));
}

/// Calls fn on every living enemy that stands on the battlefield (not one still waiting off it).
template <class Fn>
void ForEachFieldEnemy(Fn fn) {
    if (!TheLevel::Instance) return;
    for (const auto& entry : TheLevel::Instance->LIST_ENEMY) {
        CharacterBase* enemy = entry.get();
        if (!enemy || enemy->isDie() || !enemy->gameObject().activeInHierarchy()) continue;
        const Vec2 at = enemy->CURRENT_POS();
        if (at.x > 12.0f || at.x < -12.0f) continue;
        fn(*enemy);
    }
}

CharacterBase* NearestEnemy(Vec2 from) {
    CharacterBase* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    ForEachFieldEnemy([&](CharacterBase& enemy) {
        const float distance = Vec2::Distance(enemy.CURRENT_POS(), from);
        if (distance < best) {
            best = distance;
            nearest = &enemy;
        }
    });
    return nearest;
}

/// Whether the player faces more than it can take on one at a time: a boss, or several enemies.
bool IsOutnumbered() {
    int enemies = 0;
    bool boss = false;
    ForEachFieldEnemy([&](CharacterBase& enemy) {
        ++enemies;
        boss = boss || enemy.IsBoss;
    });
    return boss || enemies >= kOutnumberedAt;
}

/// Whether a support helps in this plight: healing only a wounded player, the guard a wounded or
/// outnumbered one, freeze and the super throw an outnumbered one.
bool Suits(TheEnumManager::SUPPORT support, bool wounded, bool outnumbered) {
    using SUPPORT = TheEnumManager::SUPPORT;
    switch (support) {
        case SUPPORT::more_hp: return wounded;
        case SUPPORT::shield: return wounded || outnumbered;
        case SUPPORT::freeze:
        case SUPPORT::supper_arrow: return outnumbered;
    }
    return false;
}

/// The middle of a UI element on the screen, in pixels.
std::optional<Vec2> ScreenCentre(const engine::Button& button) {
    const auto* rect = button.gameObject().GetComponent<engine::RectTransform>();
    const auto* canvas = button.gameObject().GetComponentInParent<engine::Canvas>();
    if (!rect || !canvas) return std::nullopt;
    const engine::UiRect r = rect->rect();
    return canvas->CanvasToScreen(rect->localToCanvas().Apply({r.x + r.width * 0.5f, r.y + r.height * 0.5f}));
}

/// What the player wears, as the save file names it: weapon, hat, shield, armour.
std::string EquipmentWorn() {
    const TheDataManager* data = TheDataManager::Instance;
    if (!data) return {};
    const ThePlayerData& player = data->THE_DATA_PLAYER;
    std::string worn(TheEnumManager::ToName(player.WEAPON_IN_USE));
    for (std::string_view name : {TheEnumManager::ToName(player.HAT_N_USE), TheEnumManager::ToName(player.SHIELD_IN_USE),
                                  TheEnumManager::ToName(player.CURRENT_ARMOR)}) {
        worn += ',';
        worn += name;
    }
    return worn;
}

template <class Popup>
Popup* PopupComponent(POP_UP popup) {
    if (!TheUiManager::Instance || !TheUiManager::Instance->isShowing(popup)) return nullptr;
    return TheUiManager::Instance->LIST_POP_UP[size_t(popup)].objPopup->GetComponent<Popup>();
}

}  // namespace

BattleBot::BattleBot(engine::Scene& scene)
    : SceneService(scene), m_pointer(scene), m_shopper([this](const engine::Button& button) { TapButton(button); }) {}

void BattleBot::TapButton(const engine::Button& button) {
    if (auto at = ScreenCentre(button)) m_pointer.Tap(*at);
}

Vec2 BattleBot::ToScreen(Vec2 world) const {
    const engine::Camera* camera = engine::Camera::main();
    return camera ? camera->WorldToScreenPoint(engine::Vec3(world, 10.0f)).xy() : Vec2{};
}

void BattleBot::OnInput() {
    if (m_tapCooldown > 0) --m_tapCooldown;
    if (MainCode_Menu* menu = MainCode_Menu::Instance) {
        PlayFromMenu(*menu);
        return;
    }
    MainCode_Gameplay* driver = MainCode_Gameplay::Instance;
    if (!driver) return;
    if (m_driver.get() != driver) {
        m_driver = driver;
        m_reported = false;
        m_shots = 0;
        m_rest = 1.0f;
        m_hand = Hand::Idle;
        m_battleStartFrame = engine::Time::frameCount();
        if (const TheDataManager* data = TheDataManager::Instance) {
            m_mode = std::string(TheEnumManager::ToName(data->THE_DATA_PLAYER.eGAME_MODE));
            m_level = data->THE_DATA_PLAYER.CURRENT_LEVEL();
        }
    }
    if (AnswerPopups()) return;
    PlayBattle();
}

bool BattleBot::DismissAsides() {
    if (auto* rate = PopupComponent<Rate>(POP_UP::rate); rate && rate->buNot) {
        TapButton(*rate->buNot);
    } else if (auto* note = PopupComponent<Note>(POP_UP::note); note && note->buBack) {
        TapButton(*note->buBack);
    } else {
        return false;
    }
    m_tapCooldown = kTapCooldownFrames;
    return true;
}

bool BattleBot::AnswerPopups() {
    if (m_tapCooldown > 0 || !TheUiManager::Instance) return TheUiManager::Instance && TheUiManager::Instance->isShowing();
    // Shown over the others, so answered first.
    if (DismissAsides()) return true;
    if (auto* victory = PopupComponent<Victory>(POP_UP::victory)) {
        if (!m_reported) ReportBattle(true, victory->coinGift());
        if (victory->canClickButton() && m_battlesPlayed < m_battlesWanted && victory->buMenu) {
            TapButton(*victory->buMenu);
            m_tapCooldown = kTapCooldownFrames;
        }
        return true;
    }
    if (auto* gameover = PopupComponent<Gameover>(POP_UP::gameover)) {
        if (!m_reported) ReportBattle(false, 0);
        if (m_battlesPlayed < m_battlesWanted && gameover->buMenu) {
            TapButton(*gameover->buMenu);
            m_tapCooldown = kTapCooldownFrames;
        }
        return true;
    }
    if (auto* tutorial = PopupComponent<Tutorial>(POP_UP::tutorial)) {
        if (tutorial->buClose) {
            TapButton(*tutorial->buClose);
            m_tapCooldown = kTapCooldownFrames;
        }
        return true;
    }
    return TheUiManager::Instance->isShowing() || TheUiManager::Instance->isShowing(POP_UP::loading);
}

void BattleBot::ReportBattle(bool victory, std::int32_t coins) {
    m_reported = true;
    ++m_battlesPlayed;
    const std::int32_t score = TheLevel::Instance ? TheLevel::Instance->iPlayerScore : 0;
    std::printf("battle mode=%s level=%d result=%s score=%d coins=+%d shots=%d frames=%lld equip=%s\n", m_mode.c_str(),
                m_level, victory ? "victory" : "gameover", score, coins, m_shots,
                static_cast<long long>(engine::Time::frameCount() - m_battleStartFrame), EquipmentWorn().c_str());
    std::fflush(stdout);
    if (m_battlesPlayed >= m_battlesWanted) engine::Application::Quit();
}

void BattleBot::PlayFromMenu(MainCode_Menu& menu) {
    if (m_menu.get() != &menu) {
        m_menu = menu;
        m_tapCooldown = kTapCooldownFrames;
        m_shopper.Begin();
    }
    TheUiManager* popups = TheUiManager::Instance;
    if (m_tapCooldown > 0 || (popups && popups->isShowing(POP_UP::loading))) return;
    if (DismissAsides()) return;
    if (m_shopper.Step(menu)) {
        m_tapCooldown = kShopTapFrames;
        return;
    }
    const TheDataManager* data = TheDataManager::Instance;
    const bool nightmare = data && data->THE_DATA_PLAYER.eGAME_MODE == TheEnumManager::GAME_MODE::nightmare;
    const engine::Ref<engine::Button>& play = nightmare ? menu.buPlayMode_Nightmare : menu.buPlayMode_Campain;
    if (play) TapButton(*play);
    m_tapCooldown = kTapCooldownFrames;
}

void BattleBot::PlayBattle() {
    switch (m_hand) {
        case Hand::Idle:
            m_rest -= engine::Time::deltaTime;
            if (m_rest > 0.0f) return;
            if (UseSupport()) {
                m_rest = kSupportRestSeconds;
                return;
            }
            BeginAim();
            return;
        case Hand::Pressed:
            m_pointer.MoveTo(ToScreen(m_aimAt));
            m_hand = Hand::Dragging;
            m_handFrames = 0;
            return;
        case Hand::Dragging:
            if (++m_handFrames < kDragFrames) {
                m_pointer.MoveTo(ToScreen(m_aimAt));
                return;
            }
            m_pointer.Release();
            ++m_shots;
            m_hand = Hand::Idle;
            m_rest = kRestSeconds;
            return;
    }
}

bool BattleBot::UseSupport() {
    const TheSupportManager* supports = TheSupportManager::Instance;
    const Character* player = Character::Instance;
    const MainCode_Gameplay* driver = MainCode_Gameplay::Instance;
    if (!supports || !player || player->isDie() || !driver->GAME_MANAGER.IsCurrent(GameManager::GAME_STATUS::playing)) return false;
    const bool wounded = std::int64_t(player->CURRENT_HP()) * 2 <= player->ORIGINAL_HP();
    const bool outnumbered = IsOutnumbered();
    if (!wounded && !outnumbered) return false;
    for (std::size_t k = 0; k < supports->Count(); ++k) {
        if (!supports->IsReady(k) || !Suits(supports->LIST_SUPPORT[k].eSupport, wounded, outnumbered)) continue;
        if (const engine::Button* button = supports->ButtonOf(k)) {
            TapButton(*button);
            return true;
        }
    }
    return false;
}

void BattleBot::BeginAim() {
    const Character* player = Character::Instance;
    MainCode_Gameplay* driver = MainCode_Gameplay::Instance;
    if (!player || player->isDie() || !driver->GAME_MANAGER.IsCurrent(GameManager::GAME_STATUS::playing)) return;
    const Vec2 from = player->CURRENT_POS();
    CharacterBase* target = NearestEnemy(from);
    if (!target) return;
    const float scale = target->transform().lossyScale().y;
    const Vec2 head = target->CURRENT_POS() + kHeadOffset * scale;
    const Vec2 offset = head - (from + kReleaseOffset);
    // Just above the least speed that reaches the head, so the arc stays low and quick.
    const float reach = std::sqrt(kGravity * (offset.y + offset.Length()));
    float speed = engine::Clamp(reach * 1.1f, ForceOfDrag(kMinDrag), ForceOfDrag(kMaxDrag));
    std::optional<float> angle = LowArcAngle(offset, speed);
    if (!angle) {
        speed = ForceOfDrag(kMaxDrag);
        angle = LowArcAngle(offset, speed);
    }
    if (!angle) angle = 0.7853982f;  // out of reach: the longest throw there is
    const float noisyAngle = *angle + engine::Random::Range(-1.5f, 1.5f) * engine::kDegToRad;
    const float noisySpeed = speed * engine::Random::Range(0.98f, 1.02f);
    const Vec2 direction{std::cos(noisyAngle), std::sin(noisyAngle)};
    m_aimAt = from + direction * 3.0f;
    const float drag = DragForForce(noisySpeed);
    // The press starts drag units away from where the finger ends, on open battlefield.
    for (int i = 0; i < 16; ++i) {
        const float turn = float(i) * 22.5f * engine::kDegToRad;
        const Vec2 start = m_aimAt + Vec2{std::cos(turn), std::sin(turn)} * drag;
        if (start.x > kFieldLeft && start.x < kFieldRight && start.y > kFieldBottom && start.y < kFieldTop) {
            m_pressAt = start;
            break;
        }
    }
    m_pointer.Press(ToScreen(m_pressAt));
    m_hand = Hand::Pressed;
}
