#pragma once
#include <cstdint>
#include <vector>

#include "battle/combat/TrajectoryPath.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Scene;
struct Template;
}  // namespace engine

/// The row of preview dots along the first stretch of an aimed throw.
class DrawTrajectoryPath {
public:
    /// One preview dot; set by the battle scene.
    const engine::Template* objprefabBall = nullptr;
    /// Number of dots, >= 0.
    std::int32_t iTotalPoint = 5;
    /// The dots, index 0 nearest the thrower.
    std::vector<engine::Ref<engine::GameObject>> LIST_BALL;
    TrajectoryPath m_trajectoryPath;
    /// Where hidden dots are parked, world units.
    engine::Vec2 vHidePos{1000.0f, 1000.0f};
    /// The last dot position computed, world units.
    engine::Vec2 _vBallPos{};

    /// Creates iTotalPoint dots in the scene and hides them. Without a dot template there are none
    /// (logged).
    void Init(engine::Scene& scene);
    /// Dot i goes where the throw will be at (i + 0.1) x 0.02 s, depth 0.
    void Draw(engine::Vec2 _originalPos, float _orignalAngle, float _vectoryOriginal);
    /// Parks every dot at vHidePos, depth 0.
    void HidePoint();

    /// Seconds of flight between two dots.
    static constexpr float kDotInterval = 0.02f;
    /// Flight time at which dot i sits, seconds.
    static float DotTime(int i) { return (float(i) + 0.1f) * kDotInterval; }
};
