#pragma once
#include <deque>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

/// A ribbon behind a moving object: the positions it passed through over the last `time` seconds of
/// game time, drawn from startWidth/startColor at the object to endWidth/endColor at the oldest
/// point. It freezes with game time. Enabling it starts a fresh trail, so an object taken from a
/// pool does not draw a streak from where it was parked.
class TrailRenderer : public WorldRenderer {
public:
    /// How long a point stays in the trail, in seconds of game time (> 0).
    float time = 0.3f;
    /// Widths in world units at the object and at the oldest point.
    float startWidth = 0.1f;
    float endWidth = 0.0f;
    Color startColor = Color::white();
    Color endColor = Color{1, 1, 1, 0};
    /// A new point is added once the object has moved this far from the last one, in world units.
    float minVertexDistance = 0.05f;
    /// While false no new points are added; the existing ones still age out.
    bool emitting = true;

    /// Forgets every point.
    void Clear() { m_points.clear(); }
    /// Points in the trail, oldest first (the object's current position is drawn as the newest).
    int positionCount() const { return int(m_points.size()); }
    Vec3 GetPosition(int index) const { return m_points[size_t(index)].position; }

    void OnEnable() override;
    void LateTick() override;
    void Draw(Painter& painter, const CameraView& view) override;

private:
    struct Point {
        Vec3 position;
        double time;
    };
    void DropExpired(double now);

    std::deque<Point> m_points;
};

}  // namespace engine
