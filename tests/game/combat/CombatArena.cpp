/*
 * Assembles a small battle scene for combat tests and records the events posted in it. The
 * constructor builds the camera, driver, pools and a disabled score keeper, runs a frame so that
 * the driver starts, then removes the level this brought in. Fighters, surfaces and throws are
 * added to that same scene afterwards; adding a fighter advances time, while adding a surface or
 * throwing does not. The spy is independent of the arena: it listens to the shared event manager
 * for as long as it lives and appends what it hears to one ordered list.
 */
#include "CombatArena.h"

#include "battle/combat/Fireball.h"
#include "battle/combat/GameLayers.h"
#include "battle/combat/TheCollider.h"
#include "battle/flow/TheEventManager.h"
#include "battle/flow/TheLevel.h"
#include "battle/flow/TheObjectPoolingManager.h"
#include "content/EffectTemplates.h"
#include "content/ProjectileTemplates.h"
#include "data/TheDataManager.h"
#include "data/TheWeaponManager.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"

using engine::GameObject;
using engine::Scene;
using engine::Vec2;
using engine::Vec3;
using POOL = TheEnumManager::POOL;

namespace {
constexpr Vec2 kTorsoSize{0.8f, 1.3f};
constexpr Vec2 kTorsoCentre{0.0f, 0.65f};
constexpr float kHeadRadius = 0.35f;
constexpr Vec2 kHeadCentre{0.0f, 1.65f};
/// Frames the player's walk-in takes, with a few to spare.
constexpr int kWalkInFrames = 55;
}  // namespace

CombatArena::CombatArena() {
    Scene& s = scene();
    s.GetService<engine::UiSystem>();
    GameObject& eye = s.CreateObject("Main Camera");
    eye.transform.SetPosition({0, 0, -10});
    camera = &eye.AddComponent<engine::Camera>();
    s.Build([this](Scene& b) -> GameObject& {
        GameObject& root = b.CreateObject("MainCode_Gameplay");
        root.transform.SetPosition({0, 0, -5});
        // Centred on the root, this trigger reaches 12 units to each side and 6.75 up and down.
        root.AddComponent<engine::BoxCollider2D>(Vec2{24.0f, 13.5f}).SetTrigger(true);
        driver = &root.AddComponent<MainCode_Gameplay>();
        // Set inside the build callback, so the dots' prefab is in place before the first frame
        // runs.
        driver->m_PlayerInput.m_DrawTrajectoryPath.objprefabBall = engine::Resources::Load(kAimDotPath);
        return root;
    });
    s.Build([](Scene& b) -> GameObject& {
        GameObject& root = b.CreateObject("ObjectPools");
        auto& pools = root.AddComponent<TheObjectPoolingManager>();
        // An effect that a test looks up by kind needs its pool listed here.
        for (POOL kind : {POOL::effect_explosion_yellow, POOL::effect_explosion_Blue, POOL::effect_explosion_Freeze,
                          POOL::effect_explosion_Boss, POOL::effect_blood, POOL::effect_text_score, POOL::effect_freeze,
                          POOL::effect_freeze_break}) {
            TheObjectPoolingManager::PoolingObject pool;
            pool.ePoollingObject = kind;
            pool.objPrefab = engine::Resources::Load(EffectTemplatePath(kind));
            pool.iTotalObject = 2;
            pools.LIST_POOLING_OBECJT.push_back(std::move(pool));
        }
        AddProjectilePools(pools);
        return root;
    });
    // Keeps the score only: disabled, it never starts a level.
    s.Build([this](Scene& b) -> GameObject& {
        GameObject& root = b.CreateObject("Level");
        m_scoreKeeper = &root.AddComponent<TheLevel>();
        m_scoreKeeper->SetEnabled(false);
        return root;
    });
    // The driver creates the player's character and loads the player's level: past the tutorial's
    // level, and then taken away with its waiting enemies, so that nothing arrives uninvited.
    TheDataManager::Instance->THE_DATA_PLAYER.SetCURRENT_LEVEL(2);
    // The driver starts in this frame, so the level number has to be set before it.
    Frames(1);
    for (GameObject* root : s.RootObjects()) {
        TheLevel* level = root->GetComponent<TheLevel>();
        // The score keeper is a TheLevel on a root object too, so it is told apart by its pointer.
        // Without that check the arena would lose its score.
        if (level && level != m_scoreKeeper) s.Destroy(*root);
    }
    // Gives the destruction a frame to finish before a test adds anything.
    Frames(1);
}

// The collider's offset goes through the part's transform instead of being added to its position,
// so a turned part still gives the right point. A part without a collider yields its own position.
Vec2 CentreOf(const BodyComponent& part) {
    const engine::Collider2D* collider = part.collider();
    const Vec2 offset = collider ? collider->offset() : Vec2{};
    return part.transform().TransformPoint(Vec3(offset, 0.0f)).xy();
}

// Returns -1 when there is no level instance, which keeps a missing score keeper distinct from a
// score of 0.
std::int32_t CombatArena::Score() const { return TheLevel::Instance ? TheLevel::Instance->iPlayerScore : -1; }

// Hangs two child objects on the fighter, each with a kinematic body, a trigger collider and a
// body tag, and links fighter and parts both ways. The torso is made first, so it also comes first
// in LIST_RIGI_BODY.
Parts CombatArena::BuildBody(CharacterBase& fighter) {
    Scene& s = scene();
    auto part = [&](const char* name, bool head) -> BodyComponent& {
        GameObject& object = s.CreateObject(name, &fighter.gameObject());
        object.layer = GameLayers::kBody;
        fighter.LIST_RIGI_BODY.push_back(&object.AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Kinematic));
        if (head) {
            object.transform.SetLocalPosition(Vec3(kHeadCentre, 0.0f));
            object.AddComponent<engine::CircleCollider2D>(kHeadRadius).SetTrigger(true);
        } else {
            object.transform.SetLocalPosition(Vec3(kTorsoCentre, 0.0f));
            object.AddComponent<engine::BoxCollider2D>(kTorsoSize).SetTrigger(true);
        }
        object.AddComponent<TheCollider>(TheEnumManager::COLLIDER::is_body);
        auto& body = object.AddComponent<BodyComponent>();
        // Leads from a struck part back to the fighter it belongs to.
        body.m_CharacterOwer = fighter;
        body.IsHead = head;
        return body;
    };
    Parts parts;
    parts.torso = &part("torso", false);
    parts.head = &part("head", true);
    fighter.m_tran = &fighter.transform();
    // PartsOf recognises the torso by this pointer, so it must name the torso's transform and not
    // the root's.
    fighter.m_tranBody = &parts.torso->transform();
    return parts;
}

// Works for the driver's character as well as for built enemies: the head is the first part
// flagged IsHead, the torso the one m_tranBody points at, and other limbs are ignored. Either
// pointer stays null if nothing matches.
Parts CombatArena::PartsOf(const CharacterBase& fighter) const {
    Parts parts;
    for (BodyComponent* part : fighter.gameObject().GetComponentsInChildren<BodyComponent>(true)) {
        if (part->IsHead && !parts.head) parts.head = part;
        if (&part->transform() == fighter.m_tranBody) parts.torso = part;
    }
    return parts;
}

// Creates nothing: it runs the 55 walk-in frames, about 0.9 s at 60 a second, and returns the
// existing instance. Anything already in flight moves on by that time, so call it before throwing.
Character& CombatArena::AddPlayer() {
    Frames(kWalkInFrames);
    return *Character::Instance;
}

CharacterBase& CombatArena::AddEnemy(KIND kind, Vec2 at, const Loadout& loadout) {
    CharacterBase* enemy = nullptr;
    scene().Build([&](Scene& b) -> GameObject& {
        GameObject& root = b.CreateObject("Enemy");
        root.transform.SetPosition(Vec3(at, 0.0f));
        enemy = &root.AddComponent<CharacterBase>();
        TheWeaponManager& catalog = *TheWeaponManager::Instance;
        enemy->DATA = catalog.GetCharacterData(kind);
        enemy->IsBoss = loadout.boss;
        enemy->HAT = catalog.GetHat(loadout.hat);
        // Without a hat the defence is 0; the shield below follows the same rule.
        enemy->DEFENSE_HAT = enemy->HAT ? enemy->HAT->iConfig_Headshot : 0;
        enemy->SHIELD = catalog.GetShield(loadout.shield);
        enemy->DEFENSE_SHIELD = enemy->SHIELD ? enemy->SHIELD->iConfig_BaseDefense : 0;
        enemy->SetORIGINAL_HP(loadout.hp);
        enemy->DAMAGE = loadout.damage;
        BuildBody(*enemy);
        return root;
    });
    // The enemy gets one frame to start before the test sees it. Projectiles already in the air
    // advance too, so add enemies before throwing.
    Frames(1);
    return *enemy;
}

GameObject& CombatArena::AddSurface(TheEnumManager::COLLIDER tag, Vec2 centre, Vec2 size, bool trigger, int layer,
                                    bool dynamic) {
    return scene().Build([&](Scene& b) -> GameObject& {
        GameObject& surface = b.CreateObject("surface");
        surface.transform.SetPosition(Vec3(centre, 0.0f));
        surface.layer = layer;
        // Zero gravity keeps a dynamic surface where it was placed until something pushes it.
        if (dynamic) surface.AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Dynamic).SetGravityScale(0.0f);
        surface.AddComponent<engine::BoxCollider2D>(size).SetTrigger(trigger);
        surface.AddComponent<TheCollider>(tag);
        return surface;
    });
}

// Needs a catalog record whose prefab loads and carries an Arrow. The thrower decides how
// forceOrTarget is read, and `high` matters only for an arc. No frame runs here, so the caller can
// inspect the launch state.
Arrow& CombatArena::Throw(TheEnumManager::WEAPON weapon, CharacterBase& from, Vec2 at, Vec2 forceOrTarget, float high) {
    const WeaponData* record = TheWeaponManager::Instance->GetWeapon(weapon);
    const engine::Template* projectile = engine::Resources::Load(record->objPrefab);
    GameObject& object = scene().Instantiate(*projectile, Vec3(at, 0.0f), {});
    Arrow& arrow = *object.GetComponent<Arrow>();
    if (from.IsPlayer()) {
        // As the player's character does with a copy from its pool: launched while parked, then shown.
        object.SetActive(false);
        // The thrower is set while the object is hidden, and the impulse follows once the body is
        // active again.
        arrow.Init(from);
        object.SetActive(true);
        arrow.AddForce(forceOrTarget);
    } else {
        arrow.Init(from);
        arrow.SetBezierPath(at, forceOrTarget, high);
    }
    return arrow;
}

// The point is taken at z = 0, ten units in front of the camera at z = -10.
Vec2 CombatArena::ScreenOf(Vec2 world) const { return camera->WorldToScreenPoint(Vec3(world, 0.0f)).xy(); }

// Registers this object's own address, which is why the spy cannot be copied. Events posted before
// it is made are not recorded.
HitSpy::HitSpy() {
    TheEventManager::OnWeaponHitHat.Subscribe<&HitSpy::Hat>(this);
    TheEventManager::OnWeaponHitShield.Subscribe<&HitSpy::Shield>(this);
    TheEventManager::OnWeaponHitHeadshot.Subscribe<&HitSpy::Headshot>(this);
    TheEventManager::OnWeaponHitBody.Subscribe<&HitSpy::Body>(this);
    TheEventManager::OnNewArrow.Subscribe<&HitSpy::New>(this);
    TheEventManager::OnDestroyArrow.Subscribe<&HitSpy::Gone>(this);
    TheEventManager::OnFireballExplosion.Subscribe<&HitSpy::Boom>(this);
    TheEventManager::OnPlayerShot.Subscribe<&HitSpy::Shot>(this);
}

// Must mirror the constructor line by line, since a subscription left behind would call into a
// dead spy.
HitSpy::~HitSpy() {
    TheEventManager::OnWeaponHitHat.Unsubscribe<&HitSpy::Hat>(this);
    TheEventManager::OnWeaponHitShield.Unsubscribe<&HitSpy::Shield>(this);
    TheEventManager::OnWeaponHitHeadshot.Unsubscribe<&HitSpy::Headshot>(this);
    TheEventManager::OnWeaponHitBody.Unsubscribe<&HitSpy::Body>(this);
    TheEventManager::OnNewArrow.Unsubscribe<&HitSpy::New>(this);
    TheEventManager::OnDestroyArrow.Unsubscribe<&HitSpy::Gone>(this);
    TheEventManager::OnFireballExplosion.Unsubscribe<&HitSpy::Boom>(this);
    TheEventManager::OnPlayerShot.Unsubscribe<&HitSpy::Shot>(this);
}

// Defined here because storing a Fireball as an Arrow pointer needs the full Fireball type, which
// this file includes.
void HitSpy::Boom(Fireball& f) { entries.push_back({"explosion", nullptr, &f}); }

// Compares whole names, so a misspelt event counts as 0 and would satisfy a check for none.
int HitSpy::Count(const std::string& event) const {
    int n = 0;
    for (const Entry& e : entries) n += e.event == event;
    return n;
}

std::string HitSpy::Hits() const {
    std::string joined;
    for (const Entry& e : entries) {
        // Launches alone are dropped; a recorded "shot" stays in the list.
        if (e.event == "new") continue;
        if (!joined.empty()) joined += ' ';
        joined += e.event;
    }
    return joined;
}
