/*
 * Works out a UI element's size and placement by walking up its parents. rect() gives the size in
 * the element's own space, PlacementInParent carries that space into the parent's, and
 * localToCanvas chains these steps up to the canvas. Results are not stored, so each query sees
 * current anchors and parents at the cost of walking the chain again.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* existing = object.GetComponent<RectTransform>()) return *existing;
    return object.AddComponent<RectTransform>();
}

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

void RectTransform::PinTo(Vec2 anchor, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

RectTransform* RectTransform::parentRect() const {
    // A canvas is the top of its own tree, wherever its object hangs.
    if (isCanvasRoot()) return nullptr;
    const Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

UiRect RectTransform::rect() const {
    Vec2 size = sizeDelta;
    if (const RectTransform* parent = parentRect()) {
        const Vec2 parentSize = parent->rect().size();
        // Anchors 0 and 1 in a parent 400 wide add 400, so a sizeDelta.x of -20 gives a width of
        // 380.
        size += Vec2{(anchorMax.x - anchorMin.x) * parentSize.x, (anchorMax.y - anchorMin.y) * parentSize.y};
    }
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

bool RectTransform::isCanvasRoot() const { return gameObject().GetComponent<Canvas>() != nullptr; }

Affine2 RectTransform::PlacementInParent() const {
    // A canvas root takes only its position; its scale and rotation are left out.
    if (isCanvasRoot()) return Affine2::Translation(anchoredPosition);
    Vec2 pivotAt = anchoredPosition;
    if (const RectTransform* parent = parentRect()) {
        const UiRect p = parent->rect();
        // The parent's space has its pivot as origin, so anchors count from its lower-left corner:
        // x -200, width 400 and anchor 0.25 give -100.
        const Vec2 anchorLow{p.x + p.width * anchorMin.x, p.y + p.height * anchorMin.y};
        const Vec2 anchorHigh{p.x + p.width * anchorMax.x, p.y + p.height * anchorMax.y};
        pivotAt += Vec2{Lerp(anchorLow.x, anchorHigh.x, pivot.x), Lerp(anchorLow.y, anchorHigh.y, pivot.y)};
    }
    const Vec3 scale = transform().localScale();
    // The rightmost factor applies first: scale, then rotate, then move. The pivot is still the
    // origin for the first two, so both act about it.
    return Affine2::Translation(pivotAt) * Affine2::Rotation(transform().localEulerAngles().z) *
           Affine2::Scale({scale.x, scale.y});
}

Affine2 RectTransform::localToCanvas() const {
    const Affine2 placement = PlacementInParent();
    const RectTransform* parent = parentRect();
    return parent ? parent->localToCanvas() * placement : placement;
}

bool RectTransform::ContainsCanvasPoint(Vec2 canvasPoint) const {
    return rect().Contains(localToCanvas().Inverse().Apply(canvasPoint));
}

}  // namespace engine
