#include "content/ProjectileTemplates.h"

#include <algorithm>
#include <string>

#include "battle/combat/Arrow.h"
#include "battle/combat/ArrowDetail.h"
#include "battle/combat/Fireball.h"
#include "battle/combat/GameLayers.h"
#include "battle/combat/TheCollider.h"
#include "battle/flow/TheObjectPoolingManager.h"
#include "battle/flow/TimeLife.h"
#include "data/TheWeaponManager.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vec2;
using KIND = TheEnumManager::KIND_OF_ARROW;
using WEAPON = TheEnumManager::WEAPON;

namespace {

/// Projectiles fly in front of the combatants (0) and their equipment; the trail just behind them.
constexpr int kProjectileOrder = 20;
constexpr int kTrailOrder = 19;
constexpr int kSuperGlowOrder = 18;
constexpr int kAimDotOrder = 30;
/// Stuck sprites to make up front; the pool grows by one whenever all are in use.
constexpr int kArrowDetailCount = 16;
/// Seconds a stuck sprite stays before it goes back to its pool.
constexpr float kArrowDetailLifetime = 2.5f;
/// Size of the art when its file is missing, world units (the art is drawn along +x).
constexpr Vec2 kFallbackArtSize{1.0f, 0.3f};
/// The fireball art's pivot: the ball's centre, ahead of its flame tail.
constexpr Vec2 kFireballPivot{0.58f, 0.5f};
/// Radius of a fireball's ball, world units.
constexpr float kFireballRadius = 0.27f;

/// One projectile template. The art is drawn pointing along +x; a thrown weapon's sprite is turned
/// to point along the object's up axis, which the flight keeps on the direction of travel.
struct ProjectileDef {
    std::string path;
    WEAPON weapon = WEAPON::weapon_defaul;
    KIND kind = KIND::arrow;
    std::string sprite;
    /// Kilograms: the throw's impulse over this is the launch speed, so the preview assumes 1.
    float mass = 1.0f;
    /// 3 makes a thrown body fall at 29.4 m/s², the preview's gravity.
    float gravityScale = 3.0f;
};

Color TrailColorOf(WEAPON weapon) {
    switch (weapon) {
        case WEAPON::fireball_yellow: return Color::FromBytes(255, 140, 42, 200);
        case WEAPON::fireball_blue: return Color::FromBytes(79, 168, 255, 200);
        case WEAPON::fireball_freeze: return Color::FromBytes(191, 239, 255, 200);
        case WEAPON::fireball_boss: return Color::FromBytes(210, 76, 255, 200);
        default: return Color::FromBytes(255, 244, 220, 170);
    }
}

void AddTrail(Scene& scene, GameObject& root, const ProjectileDef& def, float width) {
    GameObject& child = scene.CreateObject("Trail", &root);
    auto& trail = child.AddComponent<engine::TrailRenderer>();
    // A fresh copy shows its trail at once; a pooled one is put out when parked and shown again
    // 0.05 s after it is next launched.
    trail.time = 0.4f;
    trail.startWidth = width;
    trail.endWidth = 0.0f;
    trail.startColor = TrailColorOf(def.weapon);
    trail.endColor = Color{trail.startColor.r, trail.startColor.g, trail.startColor.b, 0.0f};
    trail.sortingOrder = kTrailOrder;
}

/// The super volley's glow behind a thrown weapon, stretched over its art (the drawing is 1 x 2
/// units, upright as the weapon flies); hidden until a volley throws the copy.
void AddSuperGlow(Scene& scene, GameObject& root, Arrow& arrow, Vec2 artSize) {
    GameObject& glow = scene.CreateObject("SuperGlow", &root);
    glow.transform.SetLocalScale({std::max(artSize.y * 2.5f, 0.6f), artSize.x * 0.65f, 1.0f});
    glow.AddComponent<engine::SpriteRenderer>(engine::SpriteLibrary::Get("sprites/effects/volley_glow.svg")).sortingOrder = kSuperGlowOrder;
    glow.SetActive(false);
    arrow.objSuperGlow = glow;
}

GameObject& BuildProjectile(Scene& scene, const ProjectileDef& def) {
    const bool fireball = def.kind == KIND::fireball;
    GameObject& root = scene.CreateObject(def.path.substr(def.path.rfind('/') + 1));
    root.layer = GameLayers::kDefault;
    auto& body = root.AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Dynamic);
    body.SetMass(def.mass);
    body.SetGravityScale(def.gravityScale);
    engine::SpritePtr art = engine::SpriteLibrary::Get(def.sprite, fireball ? kFireballPivot : Vec2{0.5f, 0.5f});
    const Vec2 size = art ? art->size() : kFallbackArtSize;
    float trailWidth = kFireballRadius;
    if (fireball) {
        root.AddComponent<engine::CircleCollider2D>(kFireballRadius);
    } else {
        // The striking half: from the middle to the point, so the handle end trailing past a body
        // part or the thrower's own hand does not count as a hit.
        const float thickness = std::clamp(size.y * 0.6f, 0.12f, 0.4f);
        root.AddComponent<engine::BoxCollider2D>(Vec2{thickness, size.x * 0.5f}, Vec2{0.0f, size.x * 0.25f});
        trailWidth = thickness;
    }
    root.AddComponent<TheCollider>(TheEnumManager::COLLIDER::is_weapon);
    Arrow& arrow = fireball ? root.AddComponent<Fireball>() : root.AddComponent<Arrow>();
    arrow.eWeapon = def.weapon;
    arrow.eKindOfArrow = def.kind;

    AddTrail(scene, root, def, trailWidth);
    GameObject& picture = scene.CreateObject("Sprite", &root);
    // Thrown weapons point along up; a fireball keeps the art's +x, the way its caster holds it.
    if (!fireball) picture.transform.SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    picture.AddComponent<engine::SpriteRenderer>(art).sortingOrder = kProjectileOrder;
    // After the picture: the projectile takes its first drawing for the copy it leaves stuck.
    if (!fireball) AddSuperGlow(scene, root, arrow, size);
    return root;
}

GameObject& BuildArrowDetail(Scene& scene) {
    GameObject& root = scene.CreateObject("arrow_detail");
    auto& life = root.AddComponent<TimeLife>();
    life.eActive = TimeLife::ACTIVE::ACTIVE;
    life.fTimelife = kArrowDetailLifetime;
    GameObject& picture = scene.CreateObject("Sprite", &root);
    // Turned as a thrown weapon's sprite is, so the stuck copy matches the projectile's pose.
    picture.transform.SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    root.AddComponent<ArrowDetail>()._thisSpriteRenderder = picture.AddComponent<engine::SpriteRenderer>();
    return root;
}

GameObject& BuildAimDot(Scene& scene) {
    GameObject& dot = scene.CreateObject("aim_dot");
    dot.AddComponent<engine::SpriteRenderer>(engine::SpriteLibrary::Get("sprites/effects/dot.svg")).sortingOrder = kAimDotOrder;
    return dot;
}

}  // namespace

void InstallProjectileContent(Scene& scene) {
    GameLayers::ApplyCollisionMatrix(scene.GetService<engine::PhysicsWorld>());
    engine::Resources::Register(kArrowDetailPath, BuildArrowDetail);
    engine::Resources::Register(kAimDotPath, BuildAimDot);
    if (!TheWeaponManager::Instance) {
        engine::Log::Error("Projectiles: no item catalog, so no projectile templates");
        return;
    }
    for (const WeaponData& weapon : TheWeaponManager::Instance->LIST_WEAPON) {
        if (weapon.objPrefab.empty()) continue;
        ProjectileDef def;
        def.path = weapon.objPrefab;
        def.weapon = weapon.eWeapon;
        def.kind = weapon.eKindOfArrow;
        def.sprite = weapon.sprWeapon;
        engine::Resources::Register(def.path, [def](Scene& target) -> GameObject& { return BuildProjectile(target, def); });
    }
}

void AddProjectilePools(TheObjectPoolingManager& pools) {
    TheObjectPoolingManager::PoolingObject pool;
    pool.ePoollingObject = TheEnumManager::POOL::arrow_detail;
    pool.objPrefab = engine::Resources::Load(kArrowDetailPath);
    pool.iTotalObject = kArrowDetailCount;
    pools.LIST_POOLING_OBECJT.push_back(std::move(pool));
}
