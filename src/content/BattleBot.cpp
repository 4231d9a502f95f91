#include "content/BattleBot.h"

#include "content/BotAim.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "battle/combat/Character.h"
#include "battle/combat/CharacterBase.h"
#include "battle/combat/GameMath.h"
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

/// Where a throw leaves the hand, from the character's hips.
constexpr Vec2 kReleaseOffset{0.45f, 1.25f};
/// Where a head is, from a combatant's hips, before its scale.
constexpr Vec2 kHeadOffset{0.0f, 1.15f};
/// The battlefield a press may begin on: clear of the HUD along the top.
constexpr float kFieldLeft = -11.5f, kFieldRight = 11.5f, kFieldBottom = -6.4f, kFieldTop = 4.2f;
constexpr int kDragFrames = 4;
/// Between a release and the next press: a practised player's pace (the character itself is ready
/// to throw again 0.3 s after a throw).
constexpr float kRestSeconds = 0.5f;
constexpr int kTapCooldownFrames = 20;
/// Between two taps in the shop: each answers within the frame it lands in.
constexpr int kShopTapFrames = 6;
/// Enemies on the field at once that make the player outnumbered.
constexpr int kOutnumberedAt = 3;
/// How near (x, units) a walking boss is to the player when it is about to strike: a soldier stops 2 to 3
/// in front.
constexpr float kBossCloseDistance = 4.5f;
/// Game seconds after a support tap before the next throw begins.
constexpr float kSupportRestSeconds = 0.3f;
/// From the release of the finger to the throw leaving the hand: the throw's wind-up, and the
/// frames the drag takes before the release.
constexpr float kThrowDelaySeconds = 0.11f + kDragFrames / 60.0f;
/// How quickly the watched enemy's speed estimate follows what it does, per second: it settles
/// within a few tenths of a second, as an eye would.
constexpr float kWatchRate = 8.0f;
/// Faster than any enemy walks (units/s): a jump like that is a caster vanishing and showing up
/// elsewhere, which says nothing of where it goes next.
constexpr float kFastestWalk = 5.0f;
/// Soldiers stop this far in front of the player and come no closer: aiming past it misses.
constexpr float kClosestStop = 2.0f;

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

/// Whether a support helps in this plight: healing only a wounded player; the guard a wounded one
/// or one the boss can strike; freeze a boss that can strike, or a crowd that wounds the player;
/// the super throw a boss, or such a crowd. Freeze and the super throw are kept for the boss while
/// it is still to come.
bool Suits(TheEnumManager::SUPPORT support, const BattleBot::Plight& plight) {
    using SUPPORT = TheEnumManager::SUPPORT;
    switch (support) {
        case SUPPORT::more_hp: return plight.wounded;
        case SUPPORT::shield: return plight.wounded || plight.bossStrikes;
        case SUPPORT::freeze: return plight.bossStrikes || (plight.outnumbered && plight.wounded && !plight.bossToCome);
        case SUPPORT::supper_arrow: return plight.bossOut || (plight.outnumbered && plight.wounded && !plight.bossToCome);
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

template <class Popup>
Popup* PopupComponent(POP_UP popup) {
    return TheUiManager::Instance ? TheUiManager::Instance->ShowingPopup<Popup>(popup) : nullptr;
}

}  // namespace

BattleBot::BattleBot(engine::Scene& scene)
    : SceneService(scene),
      m_pointer(scene),
      m_noise(engine::Random::CurrentSeed()),
      m_shopper([this](const engine::Button& button) { TapButton(button); }) {}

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
        m_rest = 1.0f;
        m_hand = Hand::Idle;
        m_watched = {};
        m_bossSeen = false;
        m_tally.Reset();
    }
    if (AnswerPopups()) return;
    WatchNearest();
    m_tally.WatchBoss();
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
        if (!m_reported) ReportBattle();
        if (victory->canClickButton() && m_battlesPlayed < m_battlesWanted && victory->buMenu) {
            TapButton(*victory->buMenu);
            m_tapCooldown = kTapCooldownFrames;
        }
        return true;
    }
    if (auto* gameover = PopupComponent<Gameover>(POP_UP::gameover)) {
        if (!m_reported) ReportBattle();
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

void BattleBot::ReportBattle() {
    m_reported = true;
    ++m_battlesPlayed;
    engine::Log::Debug("bot", "tally " + m_tally.Summary());
    if (m_battlesPlayed >= m_battlesWanted) engine::Application::Quit();
}

float BattleBot::Noise(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(m_noise); }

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
            m_hand = Hand::Idle;
            m_rest = kRestSeconds;
            return;
    }
}

BattleBot::Plight BattleBot::ReadPlight(const Character& player) {
    Plight plight;
    plight.wounded = std::int64_t(player.CURRENT_HP()) * 2 <= player.ORIGINAL_HP();
    int enemies = 0;
    ForEachFieldEnemy([&](CharacterBase& enemy) {
        ++enemies;
        if (!enemy.IsBoss) return;
        m_bossSeen = true;
        plight.bossOut = true;
        plight.outnumbered = true;
        const bool walker = enemy.KindOfCharacter() == TheEnumManager::KIND_OF_CHARACTER::enemy_soldier;
        plight.bossStrikes = plight.bossStrikes || !walker || enemy.CURRENT_POS().x - player.CURRENT_POS().x < kBossCloseDistance;
    });
    plight.outnumbered = plight.outnumbered || enemies >= kOutnumberedAt;
    plight.bossToCome = GameMath::IsBossLevel() && !m_bossSeen;
    return plight;
}

bool BattleBot::UseSupport() {
    const TheSupportManager* supports = TheSupportManager::Instance;
    const Character* player = Character::Instance;
    const MainCode_Gameplay* driver = MainCode_Gameplay::Instance;
    if (!supports || !player || player->isDie() || !driver->GAME_MANAGER.IsCurrent(GameManager::GAME_STATUS::playing)) return false;
    const Plight plight = ReadPlight(*player);
    for (std::size_t k = 0; k < supports->Count(); ++k) {
        if (!supports->IsReady(k) || !Suits(supports->LIST_SUPPORT[k].eSupport, plight)) continue;
        if (const engine::Button* button = supports->ButtonOf(k)) {
            TapButton(*button);
            return true;
        }
    }
    return false;
}

void BattleBot::WatchNearest() {
    const Character* player = Character::Instance;
    const float seconds = engine::Time::deltaTime;
    if (!player || seconds <= 0.0f) return;
    CharacterBase* nearest = NearestEnemy(player->CURRENT_POS());
    if (!nearest) return;
    const Vec2 at = nearest->CURRENT_POS();
    const Vec2 seen = (at - m_watchedAt) / seconds;
    if (m_watched.get() != nearest || seen.Length() > kFastestWalk) {
        m_watched = *nearest;
        m_watchedVelocity = {};
    } else {
        const float follow = std::min(1.0f, kWatchRate * seconds);
        m_watchedVelocity = m_watchedVelocity + (seen - m_watchedVelocity) * follow;
    }
    m_watchedAt = at;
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
    const Vec2 release = from + kReleaseOffset;
    const Vec2 velocity = m_watched.get() == target ? m_watchedVelocity : Vec2{};
    const BotAim::Launch launch = BotAim::Leading(release, head, velocity, kThrowDelaySeconds, from.x + kClosestStop);
    const float noisyAngle = launch.angle + Noise(-1.5f, 1.5f) * engine::kDegToRad;
    const float noisySpeed = launch.speed * Noise(0.98f, 1.02f);
    const Vec2 direction{std::cos(noisyAngle), std::sin(noisyAngle)};
    m_aimAt = from + direction * 3.0f;
    const float drag = BotAim::DragForSpeed(noisySpeed);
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
