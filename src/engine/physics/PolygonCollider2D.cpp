/*
 * Turns the stored outlines into convex pieces small enough for Box2D. The setters store points
 * and mark the shape changed; BuildPieces maps each path into the body's frame and cuts it up. A
 * path that fails the convexity test adds no piece, and one error covers all paths until SetPath
 * runs again.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

/// Turns between edges smaller than this (the cross product of neighbouring edges, m²) count as straight.
constexpr float kStraight = 1e-9f;

// Compares the direction of the turn at each corner, so either winding is accepted. A unit square
// gives a cross product of the same sign four times, while the inner corner of an L gives the
// opposite sign and fails.
bool IsConvex(const std::vector<Vec2>& path) {
    const size_t n = path.size();
    int sign = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 e1 = path[(i + 1) % n] - path[i];
        const Vec2 e2 = path[(i + 2) % n] - path[(i + 1) % n];
        const float cross = e1.x * e2.y - e1.y * e2.x;
        if (std::abs(cross) <= kStraight) continue;
        const int s = cross > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return true;
}

}  // namespace

PolygonCollider2D::PolygonCollider2D(std::vector<Vec2> points) {
    if (!points.empty()) m_paths.push_back(std::move(points));
}

void PolygonCollider2D::SetPath(int index, std::vector<Vec2> points) {
    if (index < 0) return;
    // Paths added to fill a gap are empty, and AddPath skips them.
    if (size_t(index) >= m_paths.size()) m_paths.resize(size_t(index) + 1);
    m_paths[size_t(index)] = std::move(points);
    m_reportedConcave = false;
    MarkShapeChanged();
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    m_paths.clear();
    SetPath(0, std::move(points));
}

void PolygonCollider2D::BuildPieces(const ColliderToBody& toBody, std::vector<ColliderPiece>& pieces) const {
    for (const auto& path : m_paths) AddPath(path, toBody, pieces);
}

void PolygonCollider2D::AddPath(const std::vector<Vec2>& path, const ColliderToBody& toBody,
                                std::vector<ColliderPiece>& pieces) const {
    if (path.size() < 3) return;
    if (!IsConvex(path)) {
        if (!m_reportedConcave) {
            Log::Error("PolygonCollider2D on '" + gameObject().name + "': a path of " + std::to_string(path.size()) +
                       " points is not convex and is left out; split it into convex paths");
            m_reportedConcave = true;
        }
        return;
    }
    std::vector<Vec2> mapped(path.size());
    std::transform(path.begin(), path.end(), mapped.begin(), [&](Vec2 p) { return toBody.Apply(p + offset()); });
    // A fan from the first point: every piece of a convex outline is convex itself.
    const int n = int(mapped.size());
    const int maxRun = b2_maxPolygonVertices - 2;
    Vec2 piece[b2_maxPolygonVertices];
    // Each run begins at the point where the last one ended, so neighbouring pieces share an edge.
    // With 10 points and a limit of 8, the pieces are 0 to 7 and then 0, 7, 8, 9.
    for (int first = 1; first < n - 1; first += maxRun) {
        const int last = std::min(first + maxRun, n - 1);
        int count = 0;
        piece[count++] = mapped[0];
        for (int i = first; i <= last; ++i) piece[count++] = mapped[size_t(i)];
        AddConvexPolygon(pieces, piece, count);
    }
}

}  // namespace engine
