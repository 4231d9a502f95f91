/*
 * Works in SDL's top-left pixels, so both methods first turn the bottom-left viewport over.
 */
#include "engine/render/CameraView.h"

#include <cmath>

namespace engine {

SDL_Rect CameraView::ClipRect() const {
    const float top = screenHeight - (pixelRect.y + pixelRect.height);
    // Floor and ceil keep partly covered edge pixels: x from 10.5 to 20.2 becomes 10 to 21.
    const int x0 = int(std::floor(pixelRect.x)), y0 = int(std::floor(top));
    const int x1 = int(std::ceil(pixelRect.x + pixelRect.width)), y1 = int(std::ceil(top + pixelRect.height));
    return {x0, y0, x1 - x0, y1 - y0};
}

bool CameraView::SeesBox(float minX, float minY, float maxX, float maxY) const {
    const float top = screenHeight - (pixelRect.y + pixelRect.height);
    // Boxes that only touch an edge count as seen.
    return maxX >= pixelRect.x && minX <= pixelRect.x + pixelRect.width && maxY >= top && minY <= top + pixelRect.height;
}

}  // namespace engine
