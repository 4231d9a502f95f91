/*
 * Converts between world units and screen pixels for one camera, and keeps the list of enabled
 * cameras. rect() picks the viewport fractions, pixelRect() scales them by the current screen
 * size, and View() adds the centre and scale that both point conversions use. These are worked out
 * afresh on each call, so a new screen size or position needs no update step.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

// Holds plain pointers and owns no camera: OnEnable adds one and OnDisable must take it out before
// it dies.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace

ViewportRect Camera::rect() const {
    return m_letterboxAspect ? LetterboxViewport(Screen::width(), Screen::height(), *m_letterboxAspect) : m_rect;
}

void Camera::SetRect(const ViewportRect& viewport) { m_rect = viewport; }

ViewportRect Camera::LetterboxViewport(int screenWidth, int screenHeight, float aspect) {
    const float width = float(screenWidth), height = float(screenHeight);
    const float screenAspect = width / height;
    if (screenAspect > aspect) {
        // On 1920 x 1080 at aspect 4:3, f = 1440 / 1920 = 0.75, so x = 0.125 leaves equal bars at
        // the sides.
        const float f = (height * aspect) / width;
        return {(1.0f - f) * 0.5f, 0.0f, f, 1.0f};
    }
    if (screenAspect < aspect) {
        const float g = (width / aspect) / height;
        return {0.0f, (1.0f - g) * 0.5f, 1.0f, g};
    }
    return {};
}

ScreenRect Camera::pixelRect() const {
    const ViewportRect r = rect();
    const float w = float(Screen::width()), h = float(Screen::height());
    return {r.x * w, r.y * h, r.width * w, r.height * h};
}

float Camera::aspect() const {
    const ScreenRect p = pixelRect();
    return p.height > 0.0f ? p.width / p.height : 1.0f;
}

CameraView Camera::View() const {
    CameraView view;
    view.pixelRect = pixelRect();
    view.center = transform().position().xy();
    // The floor keeps a zero or negative size from dividing by zero or mirroring the view. 1080
    // pixels at size 6.75 give 80 pixels per unit.
    view.pixelsPerUnit = view.pixelRect.height / (2.0f * std::max(orthographicSize, 1e-4f));
    view.screenHeight = float(Screen::height());
    return view;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const CameraView view = View();
    const Vec3 eye = transform().position();
    // Exact inverse of WorldToScreenPoint, so a change to one must be made in both.
    const float x = eye.x + (screen.x - (view.pixelRect.x + view.pixelRect.width * 0.5f)) / view.pixelsPerUnit;
    const float y = eye.y + (screen.y - (view.pixelRect.y + view.pixelRect.height * 0.5f)) / view.pixelsPerUnit;
    return {x, y, eye.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const CameraView view = View();
    const Vec3 eye = transform().position();
    const float x = view.pixelRect.x + view.pixelRect.width * 0.5f + (world.x - eye.x) * view.pixelsPerUnit;
    const float y = view.pixelRect.y + view.pixelRect.height * 0.5f + (world.y - eye.y) * view.pixelsPerUnit;
    return {x, y, world.z - eye.z};
}

Camera* Camera::main() {
    for (Camera* camera : Registry()) {
        if (camera->cullingMask != 0) return camera;
    }
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return Registry(); }

void Camera::OnEnable() { Registry().push_back(this); }

void Camera::OnDisable() { std::erase(Registry(), this); }

}  // namespace engine
