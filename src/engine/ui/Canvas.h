#pragma once
#include <functional>
#include <optional>
#include <vector>

#include <SDL_rect.h>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/CameraView.h"
#include "engine/render/ScreenLayer.h"

namespace engine {

class Camera;
class Graphic;

/// One element as its canvas sees it this frame.
struct UiElement {
    Graphic* graphic = nullptr;
    /// Product of the canvas groups' alpha above it.
    float alpha = 1.0f;
    /// False under a canvas group that lets presses through.
    bool blocksRaycasts = true;
    /// False under a canvas group that turns its buttons and fields off.
    bool interactable = true;
    /// The masks above it, in SDL pixels; none when unmasked.
    std::optional<SDL_Rect> clip;
};

/// The root of a UI tree, drawn over the world. Its space is measured in reference pixels: the
/// 1920 x 1080 reference fills a 16:9 area exactly, and other shapes scale by a blend of the width
/// and height ratios. It fits its camera's viewport (letterboxed with it), or the whole screen
/// when it has no camera. Canvases draw in ascending sortingOrder; inside one, parents draw
/// before children and siblings in their order, so the last sibling is on top.
class Canvas : public Component, public ScreenLayer {
public:
    Vec2 referenceResolution{1920, 1080};
    /// 0 scales with the width ratio, 1 with the height ratio, between blends them geometrically.
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;
    /// The camera whose viewport the canvas fills; none fills the screen.
    Ref<Camera> worldCamera;

    /// The area the canvas covers, in screen pixels (origin bottom-left).
    ScreenRect screenRect() const;
    /// Screen pixels per canvas unit.
    float scaleFactor() const;
    /// The canvas's size in its own units (1920 x 1080 on a 16:9 area).
    Vec2 size() const;
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;

    /// The active elements in drawing order (nested canvases draw themselves and are left out).
    std::vector<UiElement> Elements() const;
    /// The topmost active element (last in Elements' order) that accept takes, asking no element
    /// below it; none when accept takes none.
    std::optional<UiElement> FindTopmost(const std::function<bool(const UiElement&)>& accept) const;
    /// Brings the canvas's own rectangle up to the current screen size.
    void Refresh();

    /// Active, enabled canvases, in the order they became so.
    static const std::vector<Canvas*>& allCanvases();

    int layerOrder() const override { return sortingOrder; }
    void DrawScreen(Painter& painter) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// scaleFactor for an area already asked for.
    float ScaleFor(const ScreenRect& r) const;

private:
    struct ScaleInputs {
        float width, height, referenceWidth, referenceHeight, match;
        bool operator==(const ScaleInputs&) const = default;
    };
    struct Scale {
        ScaleInputs inputs;
        float value;
    };
    mutable std::optional<Scale> m_scale;
};

}  // namespace engine
