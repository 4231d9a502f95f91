#pragma once
#include <SDL_rect.h>

#include "engine/core/Math.h"

namespace engine {

/// A rectangle on the screen in pixels, origin at the bottom-left (the camera's screen space).
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

/// What one camera sees this frame and where it lands on the drawing surface: the conversion from
/// world units to SDL's pixels (origin top-left) that every world renderer draws through.
struct CameraView {
    /// The camera's viewport on the screen.
    ScreenRect pixelRect;
    /// The world point at the viewport's centre.
    Vec2 center;
    /// Screen pixels per world unit.
    float pixelsPerUnit = 1.0f;
    /// Height of the whole drawing surface in pixels (to turn the y axis over).
    float screenHeight = 0.0f;

    SDL_FPoint ToPixels(Vec3 world) const {
        const float sx = pixelRect.x + pixelRect.width * 0.5f + (world.x - center.x) * pixelsPerUnit;
        const float sy = pixelRect.y + pixelRect.height * 0.5f + (world.y - center.y) * pixelsPerUnit;
        return {sx, screenHeight - sy};
    }
    /// The viewport in SDL's pixels, rounded outwards.
    SDL_Rect ClipRect() const;
    /// Whether anything inside this SDL-pixel bounding box can be seen.
    bool SeesBox(float minX, float minY, float maxX, float maxY) const;
};

}  // namespace engine
