/*
 * Checks the arithmetic that maps canvas units to screen pixels and places nested elements, by
 * numbers alone and without drawing. The canvas tests set a screen size, read scale, size and
 * converted points, then put the default size back, because Screen is shared by the whole process.
 * The RectTransform test builds a small tree of elements and compares their corners in canvas
 * units.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiScene.h"

using engine::Canvas;
using engine::RectTransform;
using engine::Screen;
using engine::Vec2;

namespace {

struct FitCase {
    const char* name;
    int width, height;
};

class CanvasOnLetterboxedCamera : public ::testing::TestWithParam<FitCase> {};

// The tolerance applies to each axis separately; callers widen it for values near 1920, where
// float rounding is larger.
void ExpectPoint(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace

TEST_P(CanvasOnLetterboxedCamera, FillsTheViewportAtTheReferenceSize) {
    TestHost host;
    Screen::SetSize(GetParam().width, GetParam().height);
    auto& camera = host.scene().CreateObject("camera").AddComponent<engine::Camera>();
    camera.SetLetterboxAspect(16.0f / 9.0f);
    auto& canvas = host.scene().CreateObject("popups").AddComponent<Canvas>();
    canvas.worldCamera = &camera;
    // The viewport is the 16:9 part inside the bars. On 2340 x 1080 it is 1920 x 1080 starting at
    // x 210, with scale 1; on 1024 x 768 it is 1024 x 576 starting at y 96, with scale 0.533.
    const engine::ScreenRect viewport = camera.pixelRect();
    ExpectPoint(canvas.size(), {1920, 1080}, 0.05f);
    EXPECT_NEAR(canvas.scaleFactor(), viewport.height / 1080.0f, 1e-5f);
    ExpectPoint(canvas.CanvasToScreen({0, 0}), {viewport.x, viewport.y});
    ExpectPoint(canvas.CanvasToScreen({1920, 1080}), {viewport.x + viewport.width, viewport.y + viewport.height}, 0.05f);
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasOnLetterboxedCamera,
                         ::testing::Values(FitCase{"Wide16x9", 1280, 720}, FitCase{"Phone", 2340, 1080},
                                           FitCase{"Classic4x3", 1024, 768}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Canvas, WithoutACameraItCoversTheScreenAndBlendsWidthAndHeight) {
    TestHost host;
    Screen::SetSize(1024, 768);
    auto& canvas = host.scene().CreateObject("hud").AddComponent<Canvas>();
    // The blend is a geometric mean: the width ratio 0.533 and the height ratio 0.711 give about
    // 0.616.
    const float expected = std::sqrt((1024.0f / 1920.0f) * (768.0f / 1080.0f));
    EXPECT_NEAR(canvas.scaleFactor(), expected, 1e-5f);
    // At 1 only the height counts: the scale is 768 / 1080 = 0.711, so the canvas is 1080 units
    // tall and 1440 wide.
    canvas.matchWidthOrHeight = 1.0f;
    EXPECT_NEAR(canvas.size().y, 1080.0f, 1e-2f);
    EXPECT_NEAR(canvas.size().x, 1024.0f * 1080.0f / 768.0f, 1e-2f);
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

TEST(Canvas, ScaleFollowsAResizeAndANewReferenceAfterBeingAsked) {
    TestHost host;
    Screen::SetSize(1920, 1080);
    auto& canvas = host.scene().CreateObject("hud").AddComponent<Canvas>();
    // Asking once before the resize matters: a scale remembered from this call must not survive
    // the changes below.
    EXPECT_NEAR(canvas.scaleFactor(), 1.0f, 1e-5f);
    Screen::SetSize(960, 540);
    EXPECT_NEAR(canvas.scaleFactor(), 0.5f, 1e-5f);
    ExpectPoint(canvas.size(), {1920, 1080}, 0.05f);
    canvas.referenceResolution = {960, 540};
    EXPECT_NEAR(canvas.scaleFactor(), 1.0f, 1e-5f);
    ExpectPoint(canvas.ScreenToCanvas({480, 270}), {480, 270});
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

TEST(RectTransform, AnchorsPivotAndScalePlaceElementsInTheirParents) {
    TestHost host;
    auto& canvas = host.scene().CreateObject("hud").AddComponent<Canvas>();
    canvas.Refresh();
    engine::GameObject& panel = host.scene().CreateObject("panel", &canvas.gameObject());
    RectTransform& panelRect = RectTransform::Of(panel);
    panelRect.StretchToParent();
    // With stretched anchors sizeDelta is added to the parent's size: 1920 - 200 = 1720 wide and
    // 1080 - 100 = 980 tall, centred, so the panel runs from (100, 50) to (1820, 1030).
    panelRect.sizeDelta = {-200, -100};  // 100 in from each side, 50 from top and bottom

    engine::GameObject& corner = host.scene().CreateObject("corner", &panel);
    RectTransform& cornerRect = RectTransform::Of(corner);
    // The panel's corner (1820, 1030) plus the offset gives (1810, 1010), and the element reaches
    // 300 left and 100 down from there.
    cornerRect.PinTo({1, 1}, {-10, -20}, {300, 100});  // hangs from the panel's top-right corner

    engine::GameObject& bar = host.scene().CreateObject("bar", &panel);
    RectTransform& barRect = RectTransform::Of(bar);
    barRect.anchorMin = {0, 0};
    barRect.anchorMax = {1, 0};
    // A pivot on the bottom edge makes the 40 units grow upwards, from y 50 to 90.
    barRect.pivot = {0.5f, 0};
    barRect.sizeDelta = {0, 40};  // full width, 40 tall, along the bottom

    const auto canvasMin = [](const RectTransform& rt) { return rt.localToCanvas().Apply(rt.rect().min()); };
    const auto canvasMax = [](const RectTransform& rt) { return rt.localToCanvas().Apply(rt.rect().max()); };
    ExpectPoint(canvasMin(panelRect), {100, 50});
    ExpectPoint(canvasMax(panelRect), {1820, 1030});
    ExpectPoint(canvasMax(cornerRect), {1810, 1010});
    ExpectPoint(canvasMin(cornerRect), {1510, 910});
    ExpectPoint(canvasMin(barRect), {100, 50});
    ExpectPoint(canvasMax(barRect), {1820, 90});

    // Scale works about the pivot: the corner element shrinks towards its top-right corner.
    corner.transform.SetLocalScale({0.5f, 0.5f, 1});
    ExpectPoint(canvasMax(cornerRect), {1810, 1010});
    ExpectPoint(canvasMin(cornerRect), {1660, 960});
    EXPECT_TRUE(cornerRect.ContainsCanvasPoint({1700, 1000}));
    // The point (1600, 1000) lies inside the unscaled element, which began at x 1510, so this
    // fails if the hit test ignores the scale.
    EXPECT_FALSE(cornerRect.ContainsCanvasPoint({1600, 1000}));
}
