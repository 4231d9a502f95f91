/*
 * Records where the object has been and draws that path as a strip of quads. LateTick adds points
 * at the back of a time-ordered queue and drops expired ones at the front; Draw works on a copy,
 * so drawing never alters the recorded trail.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Painter.h"

namespace engine {

void TrailRenderer::OnEnable() {
    WorldRenderer::OnEnable();
    Clear();
}

// Points are stored oldest first, so the loop can stop at the first one young enough.
void TrailRenderer::DropExpired(double now) {
    while (!m_points.empty() && now - m_points.front().time > double(time)) m_points.pop_front();
}

void TrailRenderer::LateTick() {
    const double now = Time::timeExact();
    DropExpired(now);
    if (!emitting) return;
    const Vec3 here = transform().position();
    if (m_points.empty() || (here - m_points.back().position).Length() >= minVertexDistance) {
        m_points.push_back({here, now});
    }
}

void TrailRenderer::Draw(Painter& painter, const CameraView& view) {
    // The age below divides by time.
    if (time <= 0.0f) return;
    const double now = Time::timeExact();
    std::vector<Point> points(m_points.begin(), m_points.end());
    if (emitting) points.push_back({transform().position(), now});
    if (points.size() < 2) return;

    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(points.size() * 2);
    indices.reserve((points.size() - 1) * 6);
    const size_t last = points.size() - 1;
    for (size_t i = 0; i <= last; ++i) {
        // End points have one neighbour, so they stand in for the missing one.
        const Vec2 ahead = points[std::min(i + 1, last)].position.xy();
        const Vec2 behind = points[i == 0 ? 0 : i - 1].position.xy();
        const Vec2 along = (ahead - behind).Normalized();
        const Vec2 side{-along.y, along.x};
        // With the default widths and time 0.3, a point 0.15 s old has age 0.5 and a half width of
        // 0.025.
        const float age = Clamp(float((now - points[i].time) / double(time)), 0.0f, 1.0f);
        const float halfWidth = Lerp(startWidth, endWidth, age) * 0.5f;
        const Color color = Color::Lerp(startColor, endColor, age);
        const Vec3 p = points[i].position;
        vertices.push_back(MakeVertex(view.ToPixels(p + Vec3(side * halfWidth, 0)), color));
        vertices.push_back(MakeVertex(view.ToPixels(p - Vec3(side * halfWidth, 0)), color));
        if (i < last) {
            const int k = int(i) * 2;
            // Each point adds two vertices: i = 1 joins 2, 3 to 4, 5.
            indices.insert(indices.end(), {k, k + 1, k + 2, k + 1, k + 3, k + 2});
        }
    }
    painter.FillTriangles(vertices, indices);
}

}  // namespace engine
