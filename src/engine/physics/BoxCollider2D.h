#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

/// A rectangle of `size` centred on the offset, turned and scaled with its object.
class BoxCollider2D : public Collider2D {
public:
    explicit BoxCollider2D(Vec2 size = {1.0f, 1.0f}, Vec2 offset = {});

    /// Width and height in metres before the object's scale; a zero side leaves no area.
    Vec2 size() const { return m_size; }
    void SetSize(Vec2 size);

protected:
    void BuildPieces(const ColliderToBody& toBody, std::vector<ColliderPiece>& pieces) const override;

private:
    Vec2 m_size;
};

}  // namespace engine
