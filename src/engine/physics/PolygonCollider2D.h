#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

/// One or more convex outlines ("paths") in local metres, shifted by the offset. Box2D takes convex
/// pieces of at most 8 points, so a longer convex path is cut into such pieces. A path that is not
/// convex is left out, with an error naming the object: split it into convex paths.
class PolygonCollider2D : public Collider2D {
public:
    /// One path from the given points (none: no outline until SetPath).
    explicit PolygonCollider2D(std::vector<Vec2> points = {});

    int pathCount() const { return int(m_paths.size()); }
    const std::vector<Vec2>& GetPath(int index) const { return m_paths.at(size_t(index)); }
    /// Replaces path `index`; an index at or past the end adds paths up to it.
    void SetPath(int index, std::vector<Vec2> points);
    /// Makes this the only path.
    void SetPoints(std::vector<Vec2> points);

protected:
    void BuildPieces(const ColliderToBody& toBody, std::vector<ColliderPiece>& pieces) const override;

private:
    void AddPath(const std::vector<Vec2>& path, const ColliderToBody& toBody, std::vector<ColliderPiece>& pieces) const;

    std::vector<std::vector<Vec2>> m_paths;
    mutable bool m_reportedConcave = false;
};

}  // namespace engine
