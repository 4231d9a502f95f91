#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

/// A circle centred on the offset. Its radius grows with the larger of the object's x and y scales,
/// so an unevenly scaled object keeps a round outline.
class CircleCollider2D : public Collider2D {
public:
    explicit CircleCollider2D(float radius = 0.5f, Vec2 offset = {});

    /// Radius in metres before the object's scale, > 0.
    float radius() const { return m_radius; }
    void SetRadius(float radius);

protected:
    void BuildPieces(const ColliderToBody& toBody, std::vector<ColliderPiece>& pieces) const override;

private:
    float m_radius;
};

}  // namespace engine
