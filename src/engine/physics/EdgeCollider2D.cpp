#include "engine/physics/EdgeCollider2D.h"

namespace engine {

EdgeCollider2D::EdgeCollider2D(std::vector<Vec2> points) : m_points(std::move(points)) {}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    m_points = std::move(points);
    MarkShapeChanged();
}

void EdgeCollider2D::BuildPieces(const ColliderToBody& toBody, std::vector<ColliderPiece>& pieces) const {
    // One two-sided Box2D edge per segment: Box2D's chains only collide from one side.
    for (size_t i = 1; i < m_points.size(); ++i) {
        AddEdge(pieces, toBody.Apply(m_points[i - 1] + offset()), toBody.Apply(m_points[i] + offset()));
    }
}

}  // namespace engine
