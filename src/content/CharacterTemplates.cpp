#include "content/CharacterTemplates.h"

#include <string>
#include <vector>

#include "battle/combat/AnimationManager.h"
#include "battle/combat/Arrow.h"
#include "battle/combat/Character.h"
#include "battle/combat/CharacterOutfit.h"
#include "battle/combat/DropItem.h"
#include "battle/combat/EnemyArcher.h"
#include "battle/combat/EnemyMagic.h"
#include "battle/combat/EnemySoldier.h"
#include "battle/combat/FrostTint.h"
#include "battle/combat/GameLayers.h"
#include "battle/combat/ItemText.h"
#include "battle/combat/TheCollider.h"
#include "battle/flow/TheObjectPoolingManager.h"
#include "content/CharacterAnimations.h"
#include "content/CharacterRig.h"
#include "content/EffectMotion.h"
#include "content/Palette.h"
#include "content/Pulse.h"
#include "data/TheWeaponManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

using engine::GameObject;
using engine::Scene;
using engine::SpriteLibrary;
using engine::Vec2;
using engine::Vec3;
using KIND = TheEnumManager::KIND_OF_CHARACTER;
using STYLE = EnemyArcher::ARCHER_MOVE_STYLE;

namespace {

// Anchors from the root (the hips), world units; see the art's RIG.md.
constexpr Vec2 kFreezeAnchor{0, 0.40f};
constexpr Vec2 kCentre{0, 0.40f};
constexpr Vec2 kReleasePoint{0.45f, 1.25f};
/// A caster's fireball is big: it leaves from clear of the caster's own head and arm, since it
/// starts hitting things a few frames into its flight and would otherwise burst on its thrower.
constexpr Vec2 kCasterReleasePoint{1.05f, 1.35f};
constexpr Vec2 kHpBarAnchor{0, 1.95f};
constexpr Vec2 kItemTextAnchor{0, 2.30f};
constexpr Vec2 kGroundAnchor{0, -0.99f};
constexpr Vec2 kHand{0, -0.66f};

/// Sorting orders: the bodies draw at 0 (ordered within by depth), the freeze block at 5 in front of
/// them and the boss aura at -5 behind; these sit above the bodies and below the effects (50).
constexpr int kLedgeOrder = -1;
constexpr int kHpBarOrder = 12;
constexpr int kDropItemOrder = 8;
constexpr int kSupportOrder = 45;
constexpr int kItemTextOrder = 40;
/// Seconds the heal burst takes to grow, rise and fade.
constexpr float kHealBurstSeconds = 2.5f;

/// The label is drawn half as big again as its parts, so its icons read over a combatant.
constexpr float kItemTextScale = 1.5f;
/// The protective shield's reach around the player's centre, world units: the whole body and hat.
constexpr float kShieldBubbleRadius = 1.45f;
/// The battlefield's ground line, where the player's soles stand.
constexpr float kGroundLine = -4.65f;

/// One combatant template, as the combatant records name them.
struct CombatantDef {
    const char* path;
    KIND kind;
    const char* art;
    AttackMotion motion;
    /// The ledge the enemy stands on (a props drawing), or none.
    const char* ledge = nullptr;
    STYLE style = STYLE::no_move;
    TheEnumManager::SPEED moveSpeed = TheEnumManager::SPEED::slow;
    /// Path points from the root, walked in order (throwers only).
    std::vector<Vec2> walk = {};
    /// The held weapon's grip and angle in the hand.
    Vec2 weaponGrip{0.5f, 0.5f};
    float weaponAngle = 20.0f;
};

const std::vector<CombatantDef>& Combatants() {
    static const std::vector<CombatantDef> defs = {
        {"Prefabs/Characters/Character", KIND::character, "player", AttackMotion::PlayerThrow},
        {"Prefabs/Characters/EnemyMagic", KIND::enemy_magic, "magic", AttackMotion::Cast, "sprites/props/ground_stone.svg"},
        {"Prefabs/Characters/EnemyArcher_1", KIND::enemy_archer, "archer", AttackMotion::Throw, "sprites/props/ground_wood.svg"},
        {"Prefabs/Characters/EnemyArcher_2", KIND::enemy_archer, "archer", AttackMotion::Throw, "sprites/props/ground_grass.svg",
         STYLE::horizontal, TheEnumManager::SPEED::slow, {{-2.0f, 0}, {2.0f, 0}}},
        {"Prefabs/Characters/EnemyArcher_3", KIND::enemy_archer, "archer", AttackMotion::Throw, "sprites/props/ground_grass.svg",
         STYLE::vertical, TheEnumManager::SPEED::slow, {{0, 1.2f}, {0, -1.2f}}},
        {"Prefabs/Characters/EnemySoldier", KIND::enemy_soldier, "soldier", AttackMotion::Strike, nullptr, STYLE::no_move,
         TheEnumManager::SPEED::medium, {}, {0.2f, 0.5f}, 70.0f},
    };
    return defs;
}

engine::SpriteRenderer& Picture(Scene& scene, GameObject& parent, const char* name, Vec2 at, engine::SpritePtr sprite,
                                int sortingOrder) {
    GameObject& node = RigNode(scene, parent, name, at);
    auto& renderer = node.AddComponent<engine::SpriteRenderer>(std::move(sprite));
    renderer.sortingOrder = sortingOrder;
    return renderer;
}

/// The durability label: an icon (hat or shield) beside "current/maximum".
ItemText& BuildItemText(Scene& scene, GameObject* parent) {
    GameObject& root = scene.CreateObject("ItemText", parent);
    root.transform.SetLocalScale({kItemTextScale, kItemTextScale, kItemTextScale});
    auto& label = root.AddComponent<ItemText>();
    label.m_sprRenderShield = &Picture(scene, root, "ShieldIcon", {-0.28f, 0}, nullptr, kItemTextOrder);
    label.m_sprRenderHat = &Picture(scene, root, "HatIcon", {-0.28f, 0}, nullptr, kItemTextOrder);
    GameObject& text = RigNode(scene, root, "Text", {-0.02f, 0});
    auto& mesh = text.AddComponent<engine::TextMesh>();
    mesh.fontSize = 30;
    mesh.characterSize = 0.1f;
    mesh.anchor = engine::TextAnchor::MiddleLeft;
    mesh.color = engine::Color::FromBytes(255, 244, 220);
    mesh.sortingOrder = kItemTextOrder;
    label.m_txtText = &mesh;
    return label;
}

/// An enemy's bar over its head: a frame and a fill that empties to the left.
engine::Transform& BuildHpBar(Scene& scene, GameObject& root) {
    GameObject& group = RigNode(scene, root, "HpBar", kHpBarAnchor);
    Picture(scene, group, "Frame", {0, 0}, SpriteLibrary::Get("sprites/ui/hp_world_frame.svg"), kHpBarOrder);
    auto& fill = Picture(scene, group, "Fill", {-0.46f, 0}, SpriteLibrary::Get("sprites/ui/hp_world_fill.svg", {0.0f, 0.5f}),
                         kHpBarOrder + 1);
    return fill.transform();
}

GameObject& BuildLedge(Scene& scene, GameObject& root, const char* drawing) {
    GameObject& ledge = RigNode(scene, root, "Ground", kGroundAnchor);
    ledge.layer = GameLayers::kGround;
    ledge.AddComponent<engine::SpriteRenderer>(SpriteLibrary::Get(drawing, {0.5f, 0.867f})).sortingOrder = kLedgeOrder;
    // The top surface is the ledge's own origin; the box hangs below it.
    ledge.AddComponent<engine::BoxCollider2D>(Vec2{1.7f, 0.35f}, Vec2{0, -0.175f});
    ledge.AddComponent<TheCollider>(TheEnumManager::COLLIDER::is_enemy_ground);
    return ledge;
}

CharacterBase& AddCombatant(GameObject& root, KIND kind) {
    switch (kind) {
    case KIND::character: return root.AddComponent<Character>();
    case KIND::enemy_magic: return root.AddComponent<EnemyMagic>();
    case KIND::enemy_archer: return root.AddComponent<EnemyArcher>();
    case KIND::enemy_soldier: return root.AddComponent<EnemySoldier>();
    }
    return root.AddComponent<EnemyArcher>();
}

void FinishPlayer(Scene& scene, Character& player, GameObject& model, const Rig& rig) {
    player.m_tranAttackPoint = &RigNode(scene, model, "AttackPoint", kReleasePoint).transform;
    player._tranCenter = &RigNode(scene, model, "Center", kCentre).transform;
    player.objEffectSuperSupport = engine::Resources::Load(kSupportSuperPath);
    player.objEffectShieldSupport = engine::Resources::Load(kSupportShieldPath);
    player.objEffectMoreBlood = engine::Resources::Load(kSupportHealPath);
    engine::SpriteRenderer& glow = Picture(scene, *rig.armThrowing, "ChargeGlow", kHand, SpriteLibrary::Get("sprites/effects/charge_glow.svg"), 0);
    glow.transform().SetLocalPosition({kHand.x, kHand.y, RigDepth(12, false)});
    player.objEffectSuperArrow = glow.gameObject();
}

void FinishArcher(Scene& scene, EnemyArcher& archer, GameObject& model, const CombatantDef& def) {
    archer.eArcherMoveStyle = def.style;
    archer.eMoveSpeed = def.moveSpeed;
    archer.m_tranAttackPoin = &RigNode(scene, model, "AttackPoint", kReleasePoint).transform;
    if (def.ledge) archer.objGround = BuildLedge(scene, model, def.ledge);
    if (def.walk.empty()) return;
    GameObject& group = RigNode(scene, archer.gameObject(), "MovePath", {0, 0});
    for (std::size_t i = 0; i < def.walk.size(); ++i) RigNode(scene, group, "Point" + std::to_string(i), def.walk[i]);
    archer.MOVE_PATH_GROUP = group;
}

void FinishCaster(Scene& scene, EnemyMagic& caster, GameObject& model, const CombatantDef& def, const Rig& rig) {
    caster.m_tranAttackPoin = &RigNode(scene, model, "AttackPoint", kCasterReleasePoint).transform;
    if (def.ledge) caster.objGround = BuildLedge(scene, model, def.ledge);
    // The caster's hand shows a fireball whatever it throws; its outfit keeps this drawing.
    rig.weapon->sprite = SpriteLibrary::Get("sprites/weapons/fireball_yellow.svg");
    rig.weapon->transform().SetLocalEulerAngles({0, 0, 0});
}

void FinishSoldier(Scene& scene, EnemySoldier& soldier) {
    // Never active: it only names the soldier and its weapon in the hit events of its blows.
    GameObject& record = scene.CreateObject("SoldierWeapon", &soldier.gameObject());
    record.SetActive(false);
    soldier._soldierWeapon = record.AddComponent<Arrow>();
}

GameObject& BuildCombatant(Scene& scene, const CombatantDef& def) {
    GameObject& root = scene.CreateObject(std::string(def.path).substr(std::string(def.path).rfind('/') + 1));
    CharacterBase& base = AddCombatant(root, def.kind);
    base.DATA = TheWeaponManager::Instance ? TheWeaponManager::Instance->GetCharacterData(def.kind) : nullptr;
    if (!base.DATA) engine::Log::Error(std::string("Characters: no combatant record for ") + def.path);
    base.m_tran = &root.transform;
    // The body hangs under a node of its own that enemies turn to face left: whoever places the root
    // (a level creates its enemies with no rotation) cannot undo that.
    GameObject& model = RigNode(scene, root, "Model", {0, 0});
    const bool facesLeft = def.kind != KIND::character;
    if (facesLeft) model.transform.SetLocalEulerAngles({0, 180, 0});

    auto& outfit = root.AddComponent<CharacterOutfit>();
    outfit.eKindOfCharacter = def.kind;
    outfit.vWeaponPivot = def.weaponGrip;
    AddCombatantAnimations(root, model, def.motion);
    base.m_AnimationManager = root.GetComponent<AnimationManager>();
    base.m_CharacterOutfit = &outfit;

    RigDef rigDef{def.art, facesLeft, def.weaponAngle};
    const Rig rig = BuildRig(scene, model, base, rigDef);
    base.m_tranBody = &rig.torso->transform;
    base.m_tranWeaponRender = &rig.weapon->transform();
    base.LIST_RIGI_BODY = rig.bodies;
    base.LIST_HINGE_JOINT = rig.joints;
    outfit._hat = rig.hat;
    outfit._shield = rig.shield;
    outfit._weapon = rig.weapon;
    outfit._armor = rig.armour;
    outfit._cloak = rig.cloak;

    base.tranFreezePos = &RigNode(scene, model, "FreezePos", kFreezeAnchor).transform;
    auto& frost = root.AddComponent<FrostTint>();
    frost.tint = Palette::ice;
    frost.body = &model.transform;
    ItemText& label = BuildItemText(scene, &root);
    label.transform().SetLocalPosition(Vec3(kItemTextAnchor, 0.0f));
    base._thisItemText = &label;
    if (facesLeft) base.m_TranHP = &BuildHpBar(scene, root);

    switch (def.kind) {
    case KIND::character: FinishPlayer(scene, static_cast<Character&>(base), model, rig); break;
    case KIND::enemy_archer: FinishArcher(scene, static_cast<EnemyArcher&>(base), model, def); break;
    case KIND::enemy_magic: FinishCaster(scene, static_cast<EnemyMagic&>(base), model, def, rig); break;
    case KIND::enemy_soldier: FinishSoldier(scene, static_cast<EnemySoldier&>(base)); break;
    }
    return root;
}

/// A support effect at the player's centre: its drawing hangs on a child, so the drawing's motion
/// never moves what the root carries (the bubble's collider).
GameObject& BuildSupportEffect(Scene& scene, const char* name, const char* drawing) {
    GameObject& effect = scene.CreateObject(name);
    GameObject& look = scene.CreateObject("Look", &effect);
    auto& sprite = look.AddComponent<engine::SpriteRenderer>(SpriteLibrary::Get(drawing));
    sprite.sortingOrder = kSupportOrder;
    sprite.color = engine::Color{1, 1, 1, 0.85f};
    return effect;
}

GameObject& LookOf(GameObject& effect) { return effect.transform.Find("Look")->gameObject(); }

/// The super throw's golden glow breathes for as long as the support lasts.
GameObject& BuildSuperAura(Scene& scene) {
    GameObject& aura = BuildSupportEffect(scene, "support_super", "sprites/effects/support_super.svg");
    auto& pulse = LookOf(aura).AddComponent<Pulse>();
    pulse.amplitude = 0.08f;
    pulse.period = 0.6f;
    return aura;
}

/// The heal bursts out from the player and rises away as it fades.
GameObject& BuildHealBurst(Scene& scene) {
    GameObject& heal = BuildSupportEffect(scene, "support_heal", "sprites/effects/support_heal.svg");
    auto& motion = LookOf(heal).AddComponent<EffectMotion>();
    motion.duration = kHealBurstSeconds;
    motion.startScale = 0.5f;
    motion.endScale = 1.3f;
    motion.velocity = {0.0f, 0.5f};
    return heal;
}

GameObject& BuildShieldBubble(Scene& scene) {
    GameObject& bubble = BuildSupportEffect(scene, "support_shield", "sprites/effects/support_shield_bubble.svg");
    auto& pulse = LookOf(bubble).AddComponent<Pulse>();
    pulse.amplitude = 0.035f;
    pulse.period = 1.4f;
    bubble.layer = GameLayers::kPlayerShield;
    bubble.AddComponent<engine::CircleCollider2D>(kShieldBubbleRadius).SetTrigger(true);
    bubble.AddComponent<TheCollider>(TheEnumManager::COLLIDER::is_player_shield);
    return bubble;
}

GameObject& BuildDropItem(Scene& scene) {
    GameObject& item = scene.CreateObject("drop_item");
    item.layer = GameLayers::kDropItem;
    auto& sprite = item.AddComponent<engine::SpriteRenderer>();
    sprite.sortingOrder = kDropItemOrder;
    item.AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Dynamic).SetGravityScale(2.0f);
    // A trigger: the item falls through the ground and off the battlefield, where it goes back to its pool.
    item.AddComponent<engine::BoxCollider2D>(Vec2{0.5f, 0.5f}).SetTrigger(true);
    item.AddComponent<TheCollider>(TheEnumManager::COLLIDER::is_drop_item);
    item.AddComponent<DropItem>()._thisSpriteRenderder = &sprite;
    return item;
}

void AddPool(TheObjectPoolingManager& pools, TheEnumManager::POOL kind, const char* path, int count) {
    TheObjectPoolingManager::PoolingObject pool;
    pool.ePoollingObject = kind;
    pool.objPrefab = engine::Resources::Load(path);
    pool.iTotalObject = count;
    pools.LIST_POOLING_OBECJT.push_back(std::move(pool));
}

}  // namespace

void RegisterCharacterTemplates() {
    for (const CombatantDef& def : Combatants()) {
        engine::Resources::Register(def.path, [&def](Scene& scene) -> GameObject& { return BuildCombatant(scene, def); });
    }
    engine::Resources::Register(kSupportSuperPath, BuildSuperAura);
    engine::Resources::Register(kSupportHealPath, BuildHealBurst);
    engine::Resources::Register(kSupportShieldPath, BuildShieldBubble);
    engine::Resources::Register(kDropItemPath, BuildDropItem);
    engine::Resources::Register(kItemTextPath, [](Scene& scene) -> GameObject& { return BuildItemText(scene, nullptr).gameObject(); });
}

void AddCharacterPools(TheObjectPoolingManager& pools) {
    AddPool(pools, TheEnumManager::POOL::drop_item, kDropItemPath, 8);
    AddPool(pools, TheEnumManager::POOL::item_text, kItemTextPath, 2);
}

void BuildBattleGround(Scene& scene) {
    GameObject& ground = scene.CreateObject("Ground");
    ground.layer = GameLayers::kGround;
    ground.transform.SetPosition({0, kGroundLine - 0.5f, 0});
    ground.AddComponent<engine::BoxCollider2D>(Vec2{40.0f, 1.0f});
    ground.AddComponent<TheCollider>(TheEnumManager::COLLIDER::is_ground);
}
