#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

/// An open line through its points (local metres, shifted by the offset), solid from both sides. It
/// has no area: it never contains a point and gives no mass; use it for ground and walls.
class EdgeCollider2D : public Collider2D {
public:
    explicit EdgeCollider2D(std::vector<Vec2> points = {{-0.5f, 0.0f}, {0.5f, 0.0f}});

    const std::vector<Vec2>& points() const { return m_points; }
    /// Two points or more; segments shorter than Box2D's 5 mm slop are skipped.
    void SetPoints(std::vector<Vec2> points);

protected:
    void BuildPieces(const ColliderToBody& toBody, std::vector<ColliderPiece>& pieces) const override;

private:
    std::vector<Vec2> m_points;
};

}  // namespace engine
