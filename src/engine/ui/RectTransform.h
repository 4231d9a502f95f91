#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Affine2.h"

namespace engine {

/// A rectangle in a canvas's units (1920 x 1080 reference pixels at 16:9), origin at the canvas's
/// bottom-left, y up.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

/// Places a UI element inside its parent's rectangle. The anchors are fractions of the parent's
/// rectangle (equal anchors: a fixed-size element pinned to that point; apart: it stretches with
/// the parent); sizeDelta is the size beyond the anchors' span; anchoredPosition moves the pivot
/// from its anchor point; the pivot is the fraction of the element about which it sits, scales and
/// rotates. The object's Transform contributes its local scale and its z rotation; its local
/// position is not used (move UI through anchoredPosition).
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    /// The element's RectTransform, made if it has none.
    static RectTransform& Of(GameObject& object);

    /// Anchors at the parent's corners, no size of its own beyond them: fills the parent.
    void StretchToParent();
    /// Fixed size at one anchor point of the parent (anchors equal), pivot at the same point.
    void PinTo(Vec2 anchor, Vec2 position, Vec2 size);

    /// The rectangle in its own space: the pivot is the origin.
    UiRect rect() const;
    /// The parent's RectTransform, or nullptr at the top of a canvas (the canvas's own element).
    RectTransform* parentRect() const;
    /// From the element's own space (rect()) to its canvas's space.
    Affine2 localToCanvas() const;
    /// Whether a canvas-space point lies inside the element.
    bool ContainsCanvasPoint(Vec2 canvasPoint) const;

private:
    bool isCanvasRoot() const;
    Affine2 PlacementInParent() const;
};

}  // namespace engine
