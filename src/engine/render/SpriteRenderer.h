#pragma once
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

/// Draws a sprite at its object's transform (position, rotation and scale, a y turn of 180 degrees
/// mirroring it), tinted by color, placed by the sprite's pivot.
class SpriteRenderer : public WorldRenderer {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(SpritePtr s) : sprite(std::move(s)) {}

    /// Nothing is drawn while empty.
    SpritePtr sprite;
    /// Multiplies the image; alpha 0 hides it.
    Color color = Color::white();
    /// Mirrors the image left to right / top to bottom about its pivot, without moving the object.
    bool flipX = false;
    bool flipY = false;

    /// The four world corners of the drawn sprite: bottom-left, bottom-right, top-right, top-left
    /// of the image (before flipping); all at the position when there is no sprite.
    std::array<Vec3, 4> WorldCorners() const;

    void Draw(Painter& painter, const CameraView& view) override;
};

}  // namespace engine
