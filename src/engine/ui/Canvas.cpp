/*
 * Maps a canvas onto its screen area, flattens the object tree under it into a list of graphics,
 * and draws that list or searches it from the top down. Both the list and the search go through
 * Walk, which hands alpha, input flags and a pixel clip from parent to child, so what is drawn and
 * what is found follow the same rules. Scale and placement are derived from screenRect() on each
 * call, with only the scale cached. Between OnEnable and OnDisable the canvas is listed in a
 * static registry and added to the scene's Renderer.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Holds plain pointers in the order the canvases were enabled; OnDisable must take each one out
// again.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

/// Canvas units to SDL pixels (y turned over).
Affine2 CanvasToPixels(const Canvas& canvas) {
    const ScreenRect r = canvas.screenRect();
    const float s = canvas.ScaleFor(r);
    // On a screen 1080 pixels high, with the area at (0, 0) and a scale of 1.5, canvas point (100,
    // 100) lands on pixel (150, 930).
    return {s, 0, 0, -s, r.x, float(Screen::height()) - r.y};
}

/// The whole pixels a quad touches.
SDL_Rect PixelBounds(const PixelQuad& quad) {
    const SDL_FRect box = BoundsOf(quad);
    const int x0 = int(std::floor(box.x)), y0 = int(std::floor(box.y));
    // The far edge is rounded up before subtracting: x 10.2 with width 5.5 ends at 15.7, giving 10
    // to 16, width 6. Rounding the width alone could lose a touched pixel.
    return {x0, y0, int(std::ceil(box.x + box.w)) - x0, int(std::ceil(box.y + box.h)) - y0};
}

SDL_Rect Intersect(const std::optional<SDL_Rect>& outer, const SDL_Rect& inner) {
    if (!outer) return inner;
    SDL_Rect result{0, 0, 0, 0};
    SDL_IntersectRect(&*outer, &inner, &result);
    return result;
}

/// Walks a canvas's elements depth-first in sibling order, carrying groups and masks down.
struct Walk {
    Affine2 toPixels;

    /// Whether the object takes part, with its canvas groups folded into what it passes on.
    static bool Enter(const GameObject& object, UiElement& inherited, bool isRoot) {
        if (!object.activeInHierarchy()) return false;
        // A nested canvas is left out with its whole subtree; the root is exempt because it
        // carries a Canvas itself.
        if (!isRoot && object.GetComponent<Canvas>()) return false;
        if (const CanvasGroup* group = object.GetComponent<CanvasGroup>()) {
            // Groups multiply, so 0.5 inside 0.5 gives 0.25, while a flag once false stays false
            // for everything below.
            inherited.alpha *= Clamp(group->alpha, 0.0f, 1.0f);
            inherited.blocksRaycasts = inherited.blocksRaycasts && group->blocksRaycasts;
            inherited.interactable = inherited.interactable && group->interactable;
        }
        return true;
    }

    /// What the object's children inherit: its own mask clips them, not its own graphics.
    UiElement ForChildren(const GameObject& object, UiElement inherited) const {
        const RectTransform* area = object.GetComponent<RectTransform>();
        if (area && object.GetComponent<RectMask2D>()) {
            // The clip is an upright pixel rectangle, so a rotated mask clips to its bounding box.
            // Intersecting with the inherited clip means a nested mask can only narrow it.
            inherited.clip = Intersect(inherited.clip, PixelBounds(QuadOf(area->rect(), toPixels * area->localToCanvas())));
        }
        return inherited;
    }

    // inherited is a copy that Enter modifies, so one branch's groups never leak into its
    // siblings.
    void Collect(const GameObject& object, UiElement inherited, bool isRoot, std::vector<UiElement>& out) const {
        if (!Enter(object, inherited, isRoot)) return;
        object.ForEachComponent<Graphic>([&](Graphic& graphic) {
            if (!graphic.enabled()) return;
            UiElement element = inherited;
            element.graphic = &graphic;
            out.push_back(element);
        });
        const UiElement down = ForChildren(object, inherited);
        for (const Transform* child : object.transform.children()) Collect(child->gameObject(), down, false, out);
    }

    /// The reverse of Collect's order, stopping at the first element accept takes.
    std::optional<UiElement> FindTopmost(const GameObject& object, UiElement inherited, bool isRoot,
                                         const std::function<bool(const UiElement&)>& accept) const {
        if (!Enter(object, inherited, isRoot)) return std::nullopt;
        const UiElement down = ForChildren(object, inherited);
        const std::vector<Transform*>& children = object.transform.children();
        for (size_t i = children.size(); i-- > 0;) {
            if (auto found = FindTopmost(children[i]->gameObject(), down, false, accept)) return found;
        }
        std::optional<UiElement> found;
        // The object's own graphics draw before its children; the last of them is on top.
        object.ForEachComponent<Graphic>([&](Graphic& graphic) {
            if (!graphic.enabled()) return;
            UiElement element = inherited;
            element.graphic = &graphic;
            // accept runs on each enabled graphic of this object, and the last one taken wins.
            if (accept(element)) found = element;
        });
        return found;
    }
};

}  // namespace

ScreenRect Canvas::screenRect() const {
    if (const Camera* camera = worldCamera.get(); camera && camera->isActiveAndEnabled()) return camera->pixelRect();
    return {0, 0, float(Screen::width()), float(Screen::height())};
}

float Canvas::scaleFactor() const { return ScaleFor(screenRect()); }

float Canvas::ScaleFor(const ScreenRect& r) const {
    // Asked several times a frame for every canvas while the screen and settings rarely change;
    // the logarithms are worked out again only when an input did.
    const ScaleInputs inputs{r.width, r.height, referenceResolution.x, referenceResolution.y, matchWidthOrHeight};
    // The inputs are compared exactly, so any change to the area, reference size or match
    // recomputes the scale.
    if (m_scale && m_scale->inputs == inputs) return m_scale->value;
    const float widthRatio = r.width / std::max(referenceResolution.x, 1.0f);
    const float heightRatio = r.height / std::max(referenceResolution.y, 1.0f);
    const float match = Clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms makes opposite ratios cancel: 2 and 0.5 at match 0.5 give 1, where a
    // plain average gives 1.25. The lower bound keeps the logarithm finite for an area of zero
    // size.
    const float scale = std::exp2(Lerp(std::log2(std::max(widthRatio, 1e-6f)), std::log2(std::max(heightRatio, 1e-6f)), match));
    // Kept above zero because size() and ScreenToCanvas divide by it.
    m_scale = Scale{inputs, std::max(scale, 1e-6f)};
    return m_scale->value;
}

Vec2 Canvas::size() const {
    const ScreenRect r = screenRect();
    const float s = ScaleFor(r);
    return {r.width / s, r.height / s};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
    const ScreenRect r = screenRect();
    return (screen - Vec2{r.x, r.y}) / ScaleFor(r);
}

Vec2 Canvas::CanvasToScreen(Vec2 canvas) const {
    const ScreenRect r = screenRect();
    return Vec2{r.x, r.y} + canvas * ScaleFor(r);
}

void Canvas::Refresh() {
    RectTransform& rt = RectTransform::Of(gameObject());
    // With both anchors and the pivot at the origin, sizeDelta is the full size and the root spans
    // (0, 0) to size(). Values set elsewhere on these fields are overwritten at each Refresh.
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = {0, 0};
    rt.sizeDelta = size();
}

std::vector<UiElement> Canvas::Elements() const {
    std::vector<UiElement> elements;
    Walk{CanvasToPixels(*this)}.Collect(gameObject(), UiElement{}, true, elements);
    return elements;
}

std::optional<UiElement> Canvas::FindTopmost(const std::function<bool(const UiElement&)>& accept) const {
    return Walk{CanvasToPixels(*this)}.FindTopmost(gameObject(), UiElement{}, true, accept);
}

// This is the live list: enabling or disabling a canvas while iterating over it changes it.
const std::vector<Canvas*>& Canvas::allCanvases() { return Registry(); }

void Canvas::DrawScreen(Painter& painter) {
    // Comes before the elements are gathered, so they are placed against the current screen size.
    Refresh();
    const Affine2 toPixels = CanvasToPixels(*this);
    const SDL_Rect viewport = PixelBounds(QuadOf({0, 0, size().x, size().y}, toPixels));
    for (const UiElement& element : Elements()) {
        // Even a masked element is held to the canvas's own area, which matters when a camera
        // covers only part of the screen.
        const SDL_Rect clip = Intersect(viewport, element.clip.value_or(viewport));
        painter.SetClip(&clip);
        UiPaint paint{painter, toPixels * element.graphic->rectTransform().localToCanvas(), element.alpha};
        element.graphic->DrawUi(paint);
    }
    // Lifts the last element's clip so it does not carry over to later drawing.
    painter.SetClip(nullptr);
}

void Canvas::Awake() { Refresh(); }

void Canvas::OnEnable() {
    // A canvas brings the pointer routing its buttons need.
    scene().GetService<UiSystem>();
    Refresh();
    Registry().push_back(this);
    scene().GetService<Renderer>().Add(*this);
}

void Canvas::OnDisable() {
    std::erase(Registry(), this);
    scene().GetService<Renderer>().Remove(*this);
}

}  // namespace engine
