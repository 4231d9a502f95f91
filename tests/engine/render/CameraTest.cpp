/*
 * Checks the camera's letterbox viewport, its conversions between world and screen points, the
 * choice of the main camera and when a headless renderer draws. The geometry tests only set a
 * screen size and read the camera's numbers, while the last two use a DrawnScene and really draw.
 * The screen size is shared by the whole process, so whatever changes it puts the default back:
 * the fixture's destructor, DrawnScene's destructor or the test's last line.
 */
#include <gtest/gtest.h>

#include "DrawnScene.h"

using engine::Camera;
using engine::Screen;
using engine::Vec3;
using engine::ViewportRect;

namespace {

// The expected viewport is given in fractions of the screen. At 1024 x 768 a 16:9 picture is 576
// pixels high, 576 / 768 = 0.75, and the remaining 0.25 is split into two bars of 0.125. At 2340 x
// 1080 it is 1920 wide, which gives 0.820513 and side bars of 0.0897436.
struct ScreenCase {
    const char* name;
    int width, height;
    ViewportRect expected;
};

class LetterboxedCamera : public ::testing::TestWithParam<ScreenCase> {
protected:
    // A destructor also runs after a failed check, so one bad case cannot pass its screen size on
    // to the next.
    ~LetterboxedCamera() override { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }
};

void ExpectViewport(const ViewportRect& actual, const ViewportRect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.width, expected.width, 1e-4f);
    EXPECT_NEAR(actual.height, expected.height, 1e-4f);
}

}  // namespace

TEST_P(LetterboxedCamera, BarsWhereTheShapeNeedsThemAndPointsSurviveTheRoundTrip) {
    const ScreenCase& c = GetParam();
    TestHost host;
    Screen::SetSize(c.width, c.height);
    engine::GameObject& eye = host.scene().CreateObject("camera");
    eye.transform.SetPosition({0, 0, -10});
    Camera& camera = eye.AddComponent<Camera>();
    camera.SetLetterboxAspect(16.0f / 9.0f);
    ExpectViewport(camera.rect(), c.expected);

    // The viewport always shows 24 x 13.5 units: its edges are the battlefield's edges.
    const engine::ScreenRect px = camera.pixelRect();
    // Half of 24 x 13.5 is 12 x 6.75, so these two points are opposite corners of the view. At
    // 1024 x 768 they land on y 96 and 672, the inner edges of the bars.
    const Vec3 lowerLeft = camera.WorldToScreenPoint({-12.0f, -6.75f, 0});
    const Vec3 upperRight = camera.WorldToScreenPoint({12.0f, 6.75f, 0});
    EXPECT_NEAR(lowerLeft.x, px.x, 0.01f);
    EXPECT_NEAR(lowerLeft.y, px.y, 0.01f);
    EXPECT_NEAR(upperRight.x, px.x + px.width, 0.01f);
    EXPECT_NEAR(upperRight.y, px.y + px.height, 0.01f);
    // The z of a screen point is its distance in front of the camera, from -10 to 0 here. The way
    // back needs it to find the right depth.
    EXPECT_NEAR(lowerLeft.z, 10.0f, 1e-5f);

    for (const Vec3 world : {Vec3{0, 0, 0}, Vec3{-6.57f, -3.66f, 0}, Vec3{11.9f, 6.7f, 0}, Vec3{3.25f, -5.5f, 0}}) {
        const Vec3 back = camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world));
        EXPECT_NEAR(back.x, world.x, 1e-4f);
        EXPECT_NEAR(back.y, world.y, 1e-4f);
    }
    // The same trip starting from the screen; z 10 puts the point on the plane of world z 0.
    const Vec3 screenPoint{float(c.width) * 0.3f, float(c.height) * 0.6f, 10.0f};
    const Vec3 there = camera.WorldToScreenPoint(camera.ScreenToWorldPoint(screenPoint));
    EXPECT_NEAR(there.x, screenPoint.x, 1e-3f);
    EXPECT_NEAR(there.y, screenPoint.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Screens, LetterboxedCamera,
                         ::testing::Values(ScreenCase{"Wide16x9", 1920, 1080, {0, 0, 1, 1}},
                                           ScreenCase{"Window16x9", 1280, 720, {0, 0, 1, 1}},
                                           ScreenCase{"Classic4x3", 1024, 768, {0, 0.125f, 1, 0.75f}},
                                           ScreenCase{"Cinema21x9", 2560, 1080, {0.125f, 0, 0.75f, 1}},
                                           ScreenCase{"Phone19_5x9", 2340, 1080, {0.0897436f, 0, 0.820513f, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, ViewportFollowsEveryResize) {
    TestHost host;
    Camera& camera = host.scene().CreateObject("camera").AddComponent<Camera>();
    camera.SetLetterboxAspect(16.0f / 9.0f);
    Screen::SetSize(1024, 768);
    EXPECT_NEAR(camera.rect().height, 0.75f, 1e-5f);
    // The letterbox is not set again. A height of 1 shows that the bars of the previous shape are
    // gone.
    Screen::SetSize(2560, 1080);
    EXPECT_NEAR(camera.rect().width, 0.75f, 1e-5f);
    EXPECT_NEAR(camera.rect().height, 1.0f, 1e-5f);
    camera.ClearLetterbox();
    EXPECT_EQ(camera.rect(), (ViewportRect{0, 0, 1, 1}));
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

TEST(Camera, MainIsTheFirstCameraThatDrawsSomething) {
    TestHost host;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& bars = host.scene().CreateObject("BlackCamera").AddComponent<Camera>();
    // An empty culling mask draws no layer, so this camera does not count, not even when the other
    // is switched off below.
    bars.cullingMask = 0;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& game = host.scene().CreateObject("camera").AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &game);
    game.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(Camera, LetterboxBarsStayBlackAroundTheClearedViewport) {
    DrawnScene drawn(234, 108);  // the 19.5:9 shape of a phone
    drawn.camera->SetLetterboxAspect(16.0f / 9.0f);
    drawn.camera->backgroundColor = engine::Color::FromBytes(0, 200, 0);
    drawn.Draw();
    // A 16:9 picture 108 pixels high is 192 wide, which leaves (234 - 192) / 2 = 21 pixels on each
    // side. Columns 5 and 228 lie in the bars and column 25 just inside the picture.
    EXPECT_EQ(drawn.At(5, 54), (Rgb{0, 0, 0}));
    EXPECT_EQ(drawn.At(228, 54), (Rgb{0, 0, 0}));
    EXPECT_EQ(drawn.At(117, 54), (Rgb{0, 200, 0}));
    EXPECT_EQ(drawn.At(25, 2), (Rgb{0, 200, 0}));
}

TEST(Renderer, HeadlessFramesDrawNothingUntilAFrameIsAskedFor) {
    DrawnScene drawn(64, 36);
    drawn.host.Frames(10);
    EXPECT_EQ(drawn.renderer.framesDrawn(), 0);
    drawn.renderer.RequestFrame();
    drawn.host.Frames(3);
    // One request pays for one frame, so two of these three draw nothing. EveryFrame then adds
    // three more, which makes four.
    EXPECT_EQ(drawn.renderer.framesDrawn(), 1);
    drawn.renderer.SetDrawPolicy(engine::Renderer::DrawPolicy::EveryFrame);
    drawn.host.Frames(3);
    EXPECT_EQ(drawn.renderer.framesDrawn(), 4);
}
