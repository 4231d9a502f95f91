/*
 * Places a sprite's rectangle in the world, projects it to pixels and hands it to the painter with
 * its tint and texture coordinates. Draw takes its corners from WorldCorners and gives up early
 * when nothing would show.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Painter.h"

namespace engine {

std::array<Vec3, 4> SpriteRenderer::WorldCorners() const {
    const Mat4& world = transform().localToWorldMatrix();
    if (!sprite) {
        const Vec3 p = world.Translation();
        return {p, p, p, p};
    }
    const Vec2 size = sprite->size();
    // Offsets from the pivot, which lies at the local origin: a 1 x 0.5 unit sprite with pivot
    // (0.5, 0.5) spans x -0.5 to 0.5 and y -0.25 to 0.25.
    const float x0 = -sprite->pivot().x * size.x, y0 = -sprite->pivot().y * size.y;
    const float x1 = x0 + size.x, y1 = y0 + size.y;
    return {world.MultiplyPoint({x0, y0, 0}), world.MultiplyPoint({x1, y0, 0}), world.MultiplyPoint({x1, y1, 0}),
            world.MultiplyPoint({x0, y1, 0})};
}

void SpriteRenderer::Draw(Painter& painter, const CameraView& view) {
    if (!sprite || color.a <= 0.0f) return;
    const std::array<Vec3, 4> corners = WorldCorners();
    PixelQuad quad;
    // Starts inside out, so the first corner sets all four bounds.
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (int i = 0; i < 4; ++i) {
        quad[i] = view.ToPixels(corners[i]);
        minX = std::min(minX, quad[i].x);
        maxX = std::max(maxX, quad[i].x);
        minY = std::min(minY, quad[i].y);
        maxY = std::max(maxY, quad[i].y);
    }
    // Pooled objects wait far off-screen; skipping them here keeps them free.
    if (!view.SeesBox(minX, minY, maxX, maxY)) return;
    UvRect uv;
    // Only texture coordinates are swapped; the corners stay put.
    if (flipX) std::swap(uv.u0, uv.u1);
    if (flipY) std::swap(uv.v0, uv.v1);
    painter.DrawSprite(*sprite, quad, color, uv);
}

}  // namespace engine
