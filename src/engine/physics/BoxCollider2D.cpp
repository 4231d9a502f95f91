/*
 * Turns a size and an offset into one four-cornered convex piece in body coordinates.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace engine {

BoxCollider2D::BoxCollider2D(Vec2 size, Vec2 offset) : m_size(size) { SetOffset(offset); }

void BoxCollider2D::SetSize(Vec2 size) {
    m_size = size;
    MarkShapeChanged();
}

void BoxCollider2D::BuildPieces(const ColliderToBody& toBody, std::vector<ColliderPiece>& pieces) const {
    // A negative side counts by its magnitude: size (-2, 1) gives half extents (1, 0.5). Each
    // corner is mapped separately, so rotation and uneven scale carry through.
    const Vec2 half{std::abs(m_size.x) * 0.5f, std::abs(m_size.y) * 0.5f};
    const Vec2 o = offset();
    const Vec2 corners[4] = {toBody.Apply({o.x - half.x, o.y - half.y}), toBody.Apply({o.x + half.x, o.y - half.y}),
                             toBody.Apply({o.x + half.x, o.y + half.y}), toBody.Apply({o.x - half.x, o.y + half.y})};
    AddConvexPolygon(pieces, corners, 4);
}

}  // namespace engine
