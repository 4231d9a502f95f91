#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/CameraView.h"
#include "engine/render/Color.h"

namespace engine {

/// A normalised viewport: fractions of the screen from its bottom-left corner.
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
    constexpr bool operator==(const ViewportRect&) const = default;
};

/// An orthographic camera looking along +z from its object's position (it does not roll). It shows
/// 2 x orthographicSize world units from the bottom to the top of its viewport, centred on its x, y.
/// Cameras draw in ascending depth; each clears its viewport first unless told not to.
class Camera : public Component {
public:
    enum class ClearFlags { SolidColor, Nothing };

    /// Half the visible height in world units; 6.75 shows 13.5 units (24 x 13.5 at 16:9).
    float orthographicSize = 6.75f;
    Color backgroundColor = Color::FromBytes(49, 77, 121);
    ClearFlags clearFlags = ClearFlags::SolidColor;
    /// Drawing order between cameras: lower first.
    float depth = -1.0f;
    /// Bit n set: objects on layer n are drawn. 0 draws nothing (a camera that only clears).
    std::uint32_t cullingMask = 0xFFFFFFFFu;

    /// The viewport: the fitted one while a letterbox aspect is set, else the one last set.
    ViewportRect rect() const;
    void SetRect(const ViewportRect& viewport);
    /// Keeps the viewport at this width:height ratio, centred, on every screen size: bars left and
    /// right on a wider screen, above and below on a narrower one.
    void SetLetterboxAspect(float aspect) { m_letterboxAspect = aspect; }
    void ClearLetterbox() { m_letterboxAspect.reset(); }
    std::optional<float> letterboxAspect() const { return m_letterboxAspect; }
    /// The letterbox rule on its own: the viewport that keeps aspect on a screen of this size.
    static ViewportRect LetterboxViewport(int screenWidth, int screenHeight, float aspect);

    /// The viewport in screen pixels (origin bottom-left).
    ScreenRect pixelRect() const;
    /// Width over height of the viewport.
    float aspect() const;
    /// Screen pixels (origin bottom-left) to world units; z is the distance in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// World units to screen pixels; z is the distance in front of the camera.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    CameraView View() const;

    /// The camera the game looks through: the first enabled camera that draws something
    /// (a camera that only clears, as letterbox bars do, never counts). nullptr when there is none.
    static Camera* main();
    /// Active, enabled cameras in the order they became so.
    static const std::vector<Camera*>& allCameras();

    void OnEnable() override;
    void OnDisable() override;

private:
    ViewportRect m_rect;
    std::optional<float> m_letterboxAspect;
};

}  // namespace engine
