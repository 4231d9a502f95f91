/*
 * Turns a radius and an offset into one circle piece in body coordinates.
 */
#include "engine/physics/CircleCollider2D.h"

#include <cmath>

namespace engine {

CircleCollider2D::CircleCollider2D(float radius, Vec2 offset) : m_radius(radius) { SetOffset(offset); }

void CircleCollider2D::SetRadius(float radius) {
    m_radius = radius;
    MarkShapeChanged();
}

void CircleCollider2D::BuildPieces(const ColliderToBody& toBody, std::vector<ColliderPiece>& pieces) const {
    // Radius 0.5 under axis scales 2 and 3 becomes 1.5.
    AddCircle(pieces, toBody.Apply(offset()), std::abs(m_radius) * toBody.MaxScale());
}

}  // namespace engine
