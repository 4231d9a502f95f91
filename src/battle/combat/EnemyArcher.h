#pragma once
#include <cstdint>
#include <vector>

#include "battle/combat/CharacterBase.h"

/// A thrower: appears at a random place, may walk a path laid out by its template, and throws its
/// weapon on an arc towards the player, aiming true only by the balancing formulas' small chance.
/// Half of them are super throwers that throw twice per attack.
class EnemyArcher : public CharacterBase {
public:
    /// Chooses the start area and whether the thrower walks; the shape walked is the template's path.
    enum class ARCHER_MOVE_STYLE : std::int32_t {
        no_move = 0,
        horizontal = 1,
        horizontal_ziczac = 2,
        square = 3,
        triangle = 4,
        vertical = 5,
        vertical_ziczac = 6,
    };

    // From the template.
    ARCHER_MOVE_STYLE eArcherMoveStyle = ARCHER_MOVE_STYLE::no_move;
    E::SPEED eMoveSpeed = E::SPEED::slow;
    /// Where thrown weapons start.
    engine::Transform* m_tranAttackPoin = nullptr;
    /// The ground piece under the thrower; removed 2 s after its death.
    engine::Ref<engine::GameObject> objGround;
    /// The projectile most recently thrown.
    engine::Ref<engine::GameObject> _objArrowToShot;
    engine::Ref<Arrow> _ArrowToShot;
    /// The appearance smoke.
    engine::Ref<engine::GameObject> _objSmock;
    bool bAllowMove = false;
    /// Throws twice per attack.
    bool bSuperEnemy = false;
    /// Walking speed, world units per second.
    float fMovingSpeed = 0.0f;
    /// The path point walked to, world units.
    engine::Vec2 vTargetPos{};
    /// Index of that point in LIST_PATH.
    std::int32_t iIndexPos = 0;
    /// The template node whose children mark the path (none: no path).
    engine::Ref<engine::GameObject> MOVE_PATH_GROUP;
    /// The path points, world units.
    std::vector<engine::Vec2> LIST_PATH;
    std::int32_t iTotalPathPoint = 0;
    /// Walk the path forward (true) or backward.
    bool bMovingToRight = true;
    /// Seconds from the throwing animation to the release.
    float _waittoshot = 0.3f;

    /// Throw scale of a boss's projectile.
    static constexpr float kBossProjectileScale = 1.5f;
    /// Height divisor of the throw arc (Arrow::SetBezierPath).
    static constexpr float kArcHeight = 1.5f;

    /// Base set-up, the bar at full scale, the super-thrower draw (one half).
    void Start() override;
    void Init() override;
    engine::Vec2 GetStartingPos() override;
    /// Base death, then the ground piece goes 2 s later.
    void Die() override;
    void Attack() override;
    /// Walks towards the next path point.
    void Move() override;
    /// Aims at the player when the balancing formulas say so, else up to 8 units beside.
    engine::Vec2 GetTargetPos();
    void ResetAllowMove() { bAllowMove = true; }

private:
    engine::Sequence IeThrow(float lead);
    void SetUpPath();
    void AdvancePathIndex();
};
