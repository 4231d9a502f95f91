#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "battle/flow/TheEnumManager.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
struct Template;
class GameObject;
class HingeJoint2D;
class Rigidbody2D;
class Transform;
}  // namespace engine
class AnimationManager;
class Arrow;
class ArmorData;
class CharacterData;
class Character;
class CharacterOutfit;
class Fireball;
class HatData;
class ItemText;
class ShieldData;
class WeaponData;

/// The common base of every combatant: the player's character and the three enemy kinds. It holds
/// hit points, damage and equipment durability and owns the damage model: it hears every hit and
/// explosion on the event bus, applies the ones meant for it (hats and shields take hits before the
/// body, a bare head dies at once), freezes and thaws, and at death turns the body into a ragdoll.
///
/// The damage of a hit is the thrower's DAMAGE as the projectile recorded it at launch, so a hit
/// still counts after its thrower has gone. A dead combatant takes no further damage, durability
/// loss, freeze or points.
class CharacterBase : public engine::Component {
public:
    using E = TheEnumManager;

    // From the template.
    /// The combatant kind's record (kind, base hit points, loadout); a catalog record, never owned.
    CharacterData* DATA = nullptr;
    bool IsBoss = false;
    /// The root: position and scale of the whole combatant.
    engine::Transform* m_tran = nullptr;
    /// The torso: blood effects are shown on it, and the player turns it towards the finger.
    engine::Transform* m_tranBody = nullptr;
    /// An enemy's world hit-point bar (optional): its x scale shows FACTOR_HP, and its parent group
    /// is hidden at death.
    engine::Transform* m_TranHP = nullptr;
    /// Where the held weapon is drawn; its angles orient an enemy's thrown copy.
    engine::Transform* m_tranWeaponRender = nullptr;
    /// Anchor of the ice block and of the boss aura.
    engine::Transform* tranFreezePos = nullptr;
    /// The durability label over the head.
    ItemText* _thisItemText = nullptr;
    AnimationManager* m_AnimationManager = nullptr;
    CharacterOutfit* m_CharacterOutfit = nullptr;

    // Filled by the subclass's Init from the loadout; records belong to the catalog.
    WeaponData* WEAPON = nullptr;
    /// None once the hat has broken.
    HatData* HAT = nullptr;
    /// None once the shield has broken.
    ShieldData* SHIELD = nullptr;
    ArmorData* ARMOR = nullptr;
    /// Hit points at full health, >= 0.
    std::int32_t iOriginal_hp = 0;
    /// Hit points now, 0..iOriginal_hp as the hit rules leave them (supports may restore them).
    std::int32_t iCurrent_Hp = 0;
    /// An enemy's attack period, seconds of game time.
    float ATTACK_SPEED = 0.0f;
    /// Hit points each of this combatant's projectiles or blows takes from its target, >= 0.
    std::int32_t DAMAGE = 0;
    /// Remaining durability of the hat and the shield, in hits.
    std::int32_t DEFENSE_HAT = 0;
    std::int32_t DEFENSE_SHIELD = 0;
    /// Hit points granted by armour; Init adds them into the hit points, the hit rules never read it.
    std::int32_t DEFENSE_HP_ARMMOR = 0;
    bool IsFreezeActived = false;
    /// An attack animation is running (set by the subclasses): hits then play no "hit" animation.
    bool bIsAttacking = false;
    /// The ragdoll's parts and joints: kinematic and off while alive, dynamic and on once dead.
    std::vector<engine::Rigidbody2D*> LIST_RIGI_BODY;
    std::vector<engine::HingeJoint2D*> LIST_HINGE_JOINT;
    /// The last blood effect shown on the body.
    engine::Ref<engine::GameObject> objEffectBlood;
    /// Rotation of body blood effects, Euler degrees; the hit rules set its y to -90 before each use.
    engine::Vec3 vEffectBloodDirection{-33.0f, 90.0f, 0.0f};
    /// The last aim offset of GetRotation, world units.
    engine::Vec3 _pos{};
    /// The current ice block.
    engine::Ref<engine::GameObject> objFreeze;

    /// The root's x and y; setting puts depth 0.
    engine::Vec2 CURRENT_POS() const;
    void SetCURRENT_POS(engine::Vec2 value);
    std::int32_t ORIGINAL_HP() const { return iOriginal_hp; }
    /// Sets both the full and the current hit points.
    void SetORIGINAL_HP(std::int32_t value);
    std::int32_t CURRENT_HP() const { return iCurrent_Hp; }
    /// Stores max(value, 0).
    void SetCURRENT_HP(std::int32_t value);
    /// iCurrent_Hp / iOriginal_hp; 0 when the full hit points are 0 or below (never NaN).
    float FACTOR_HP() const;
    bool isDie() const { return iCurrent_Hp == 0; }

    /// DATA's kind; `character` for the player.
    E::KIND_OF_CHARACTER KindOfCharacter() const;
    bool IsPlayer() const { return KindOfCharacter() == E::KIND_OF_CHARACTER::character; }

    /// The set-up before the first frame: the ragdoll off (bodies kinematic, joints disabled).
    /// Subclasses call the base first.
    void Start() override;
    /// Runs Move every frame.
    void Update() override;
    /// Subscribes, in this order: support, explosion, hat, shield, body, headshot.
    void OnEnable() override;
    /// Unsubscribes in the same order and cancels every scheduled call.
    void OnDisable() override;

    /// Equips the combatant and computes its stats; the base does nothing.
    virtual void Init() {}
    /// Boss look: the pooled aura under tranFreezePos and 1.5 times the size.
    virtual void SetEffectBoss();
    /// Where the combatant appears; the base gives the hiding place.
    virtual engine::Vec2 GetStartingPos();
    /// Where the ice block goes.
    virtual engine::Vec2 GetFreezePos();
    /// Death: stops everything, ragdoll on, posts OnCharacterDie once, drops hat, shield and weapon,
    /// and removes the object 2 s later.
    virtual void Die();
    virtual void Attack() {}
    /// Per-frame movement; the base does nothing.
    virtual void Move() {}
    /// On OnActivedSupport: `freeze` freezes a living combatant for the support's duration.
    virtual void HandleActiveSupport(E::SUPPORT _support);
    /// On OnFireballExplosion: within 3.0 units it takes the thrower's damage, and a freezing
    /// fireball freezes it for 3.0 s. Hats and shields give no protection.
    virtual void HandleFireballExplosion(Fireball& _fireball);
    /// Thaws: animation speed back to 1, the ice block put away, the ice-break effect and sound.
    virtual void ResetFreezeSupport();
    /// Called after the shield, hat or armour is lost; the base does nothing.
    virtual void RemoveShield() {}
    virtual void RemoveHat() {}
    virtual void RemoveArmor() {}
    /// The hit handlers: each first checks that the combatant in the event is this one.
    virtual void HandleOnWeaponHitBody(CharacterBase& _character, Arrow& _arrow);
    virtual void HandleOnWeaponHitShield(CharacterBase& _character, Arrow& _arrow);
    virtual void HandleOnWeaponHitHat(CharacterBase& _character, Arrow& _arrow);
    /// A bare-head hit kills at once, whatever the hit points and the damage.
    void HandleOnWeaponHitHeadshot(CharacterBase& _character, Arrow& _arrow);

    /// Body blood under m_tranBody with this rotation (Euler degrees); 1.5 times bigger on a boss.
    void ShowEffectBlood(engine::Vec3 _direction);
    /// The turn about z that points from _tran towards _target (atan2 of the offset, degrees). The
    /// offset is only updated while the target lies right of the combatant.
    engine::Quat GetRotation(const engine::Transform& _tran, engine::Vec3 _target);

    /// Distance below which an explosion reaches a combatant, world units.
    static constexpr float kExplosionReach = 3.0f;
    /// Seconds a freezing fireball holds its victims.
    static constexpr float kExplosionFreezeSeconds = 3.0f;
    /// Seconds from death until the object is removed.
    static constexpr float kRemoveAfterDeathSeconds = 2.0f;
    /// Seconds from an enemy's Init to its first attack.
    static constexpr float kFirstAttackSeconds = 3.0f;
    /// How wide a standing enemy is with the ledge under it, world units: a newcomer whose place is
    /// closer than this to another standing enemy would overlap it.
    static constexpr float kStandingWidth = 1.7f;
    /// Most start positions drawn for one appearance before the best of them is taken.
    static constexpr int kStartDraws = 8;

    /// Draws positions until one lies at least kStandingWidth from every standing point, at most
    /// kStartDraws times; when none does, the draw farthest from its nearest neighbour.
    static engine::Vec2 DrawSpacedPos(const std::function<engine::Vec2()>& draw, std::span<const engine::Vec2> standing);

protected:
    /// Ragdoll on (dynamic, joints enabled) or off (kinematic, joints disabled).
    void SetRagdoll(bool on);
    /// Posts OnCharacterDie unless this combatant already has.
    void PostDeathOnce();
    /// Takes hit points, calling Die when they run out; true if this blow killed.
    bool TakeDamage(std::int32_t damage);
    /// Animation speed 0, the thaw cancelled, the ice block placed at GetFreezePos with m_tran's scale.
    void Freeze();
    /// Plays "hit" unless an attack animation runs.
    void PlayHitAnimation();
    /// Sets the animator's playback speed, if there is one.
    void SetAnimatorSpeed(float speed);
    /// An enemy's bar shows FACTOR_HP.
    void RefreshHpBar();
    /// The player's shield support is on and this is the player.
    bool IsProtectedBySupport() const;
    void AddScore(E::SCORE score) const;
    void ShowDamage(std::int32_t damage) const;
    /// A free copy from the pool of that kind, still inactive; nullptr without the pool.
    engine::GameObject* TakePooled(E::POOL pool) const;
    /// A pooled effect placed at the point (depth 0) and activated.
    engine::GameObject* ShowPooledAt(E::POOL pool, engine::Vec2 point) const;

    // Steps the enemy kinds' Init share.
    /// WEAPON and the damage an enemy does with it (a boss's damage when bossDamage and IsBoss).
    void TakeEnemyWeapon(WeaponData* weapon, bool bossDamage);
    /// Hat and shield of the loadout with their durability, each drawn in that order.
    void TakeEnemyHatAndShield();
    /// A boss's hit points and look, or an ordinary enemy's hit points.
    void TakeEnemyHitPoints();
    /// "Attack" every ATTACK_SPEED s of game time, the first 3 s from now.
    void ScheduleAttacks();
    /// GetStartingPos, drawn again while it is too close to another living enemy of the level.
    engine::Vec2 SpacedStartingPos();
    /// The appearance sound and a smoke puff at the combatant's position; the puff.
    engine::GameObject* ShowAppearance();
    /// The template of WEAPON's projectile; nullptr, logged once per missing name, without one.
    const engine::Template* ProjectileTemplate() const;
    /// The player's character while there is one.
    static Character* Player();
    /// The player's hit points, 0 without a player.
    static std::int32_t PlayerHp();
    /// The point at most maxStep (world units) closer to target; the target itself once that close,
    /// so walkers arrive exactly.
    static engine::Vec2 MoveTowards(engine::Vec2 from, engine::Vec2 target, float maxStep);

private:
    enum class Item { Shield, Hat };
    void HitItem(Item item, CharacterBase& _character, Arrow& _arrow);

    bool m_deathPosted = false;
};
