/*
 * Draws interface elements into a small frame and compares single pixels with worked-out colours:
 * partly filled images, nesting, fading, masks, text placement and blending. Positions are given
 * in canvas units and turned into pixels when they are read, at 0.2 pixels a unit on the default
 * screen and 0.667 on the larger one of the blending test. A child's position counts from its
 * parent's lower-left corner. The background is black, so a pixel that is not black has been drawn
 * on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

using engine::Image;
using engine::Vec2;

namespace {

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};

/// A white filled image 800 x 800 units around the canvas centre (160 x 160 pixels on screen).
Image& FilledImage(UiScene& ui, Image::FillMethod method, int origin, float amount) {
    Image& image = *ui.Panel("cover", {960, 540}, {800, 800}, kWhite).GetComponent<Image>();
    image.type = Image::Type::Filled;
    image.fillMethod = method;
    image.fillOrigin = origin;
    image.SetFillAmount(amount);
    return image;
}

// Points in canvas units that must show the image or the background. They keep well away from the
// fill's edge, where smoothing could mix the two.
struct FillCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    float amount;
    std::vector<Vec2> lit;
    std::vector<Vec2> dark;
};

class ImageFill : public ::testing::TestWithParam<FillCase> {};

}  // namespace

TEST_P(ImageFill, ShowsOnlyTheFilledPart) {
    // The position is added to the message because a case has several points and one line checks
    // them all.
    const FillCase& c = GetParam();
    UiScene ui;
    FilledImage(ui, c.method, c.origin, c.amount);
    ui.drawn.Draw();
    for (Vec2 p : c.lit) EXPECT_EQ(ui.PixelAt(p), kWhite) << "at " << p.x << "," << p.y;
    for (Vec2 p : c.dark) EXPECT_EQ(ui.PixelAt(p), kBlack) << "at " << p.x << "," << p.y;
}

// The image spans 560..1360 across and 140..940 up. Quadrant probes: 760 / 1160 and 340 / 740.
INSTANTIATE_TEST_SUITE_P(
    Fills, ImageFill,
    ::testing::Values(
        FillCase{"HalfFromTheLeft", Image::FillMethod::Horizontal, 0, 0.5f, {{700, 540}}, {{1100, 540}}},
        FillCase{"QuarterFromTheRight", Image::FillMethod::Horizontal, 1, 0.25f, {{1300, 540}}, {{1100, 540}}},
        FillCase{"HalfFromTheTop", Image::FillMethod::Vertical, 1, 0.5f, {{960, 800}}, {{960, 300}}},
        FillCase{"QuarterClockwiseFromTheTop", Image::FillMethod::Radial360, 2, 0.25f, {{1160, 740}},
                 {{760, 740}, {760, 340}, {1160, 340}}},
        FillCase{"ThreeQuartersClockwiseFromTheTop", Image::FillMethod::Radial360, 2, 0.75f,
                 {{1160, 740}, {1160, 340}, {760, 340}}, {{760, 740}}},
        FillCase{"EmptyShowsNothing", Image::FillMethod::Radial360, 0, 0.0f, {}, {{960, 540}, {1160, 740}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageFill, AnticlockwiseSweepsTheOtherWay) {
    UiScene ui;
    // A quarter from the top now covers the upper left instead of the upper right, so the two
    // probes swap their colours.
    FilledImage(ui, Image::FillMethod::Radial360, 2, 0.25f).fillClockwise = false;
    ui.drawn.Draw();
    EXPECT_EQ(ui.PixelAt({760, 740}), kWhite);
    EXPECT_EQ(ui.PixelAt({1160, 740}), kBlack);
}

TEST(UiDraw, ChildrenDrawOverParentsAndGroupsFadeTheirSubtree) {
    UiScene ui;
    engine::GameObject& popup = ui.Panel("popup", {960, 540}, {1000, 600}, {0, 0, 255});
    // The popup's lower-left corner is at (460, 240), so (500, 300) inside it is (960, 540) on the
    // canvas.
    ui.Panel("ok", {500, 300}, {200, 100}, {0, 255, 0}, &popup);  // centred in the popup
    ui.drawn.Draw();
    EXPECT_EQ(ui.PixelAt({960, 540}), (Rgb{0, 255, 0}));
    // Left of the child, which spans 860..1060, but still on the popup.
    EXPECT_EQ(ui.PixelAt({700, 540}), (Rgb{0, 0, 255}));
    // The group sits on the parent, and the check is made where the child was: black there means
    // that both have faded.
    popup.AddComponent<engine::CanvasGroup>().alpha = 0.0f;
    ui.drawn.Draw();
    EXPECT_EQ(ui.PixelAt({960, 540}), kBlack);
}

TEST(UiDraw, AMaskClipsWhatHangsOutsideIt) {
    UiScene ui;
    engine::GameObject& window = ui.Panel("window", {960, 540}, {400, 400}, {0, 0, 255});
    window.AddComponent<engine::RectMask2D>();
    // The row spans 60..1860 and the window 760..1160, so x = 300 is on the row but outside the
    // mask.
    ui.Panel("long row", {200, 200}, {1800, 100}, {0, 255, 0}, &window);  // across the window's middle
    ui.drawn.Draw();
    EXPECT_EQ(ui.PixelAt({960, 540}), (Rgb{0, 255, 0}));
    EXPECT_EQ(ui.PixelAt({300, 540}), kBlack);
}

// Counts lit pixels in the two halves of the frame. The short word has to lie wholly in the half
// its alignment names, with none in the other.
TEST(UiDraw, TextSitsWhereItsAlignmentPutsItInItsRectangle) {
    for (const auto& [alignment, litSide] : {std::pair{engine::TextAnchor::MiddleLeft, 0},
                                             std::pair{engine::TextAnchor::MiddleRight, 1}}) {
        UiScene ui;
        engine::GameObject& label = ui.scene().CreateObject("label", &ui.canvas->gameObject());
        // Nearly as wide as the canvas, so left and right alignment put the word far from the
        // middle.
        PlaceElement(label, {960, 540}, {1800, 300});
        auto& text = label.AddComponent<engine::Text>();
        text.text = "WIN";
        text.fontSize = 200;
        text.alignment = alignment;
        ui.drawn.Draw();
        int left = 0, right = 0;
        for (int y = 0; y < ui.drawn.frame->h; ++y) {
            for (int x = 0; x < ui.drawn.frame->w; ++x) {
                if (ui.drawn.At(x, y) == kBlack) continue;
                (x < ui.drawn.frame->w / 2 ? left : right) += 1;
            }
        }
        EXPECT_GT(litSide == 0 ? left : right, 100);
        EXPECT_EQ(litSide == 0 ? right : left, 0);
    }
}

TEST(UiDraw, LongTextWrapsAtTheRectanglesWidth) {
    UiScene ui;
    engine::GameObject& label = ui.scene().CreateObject("note", &ui.canvas->gameObject());
    PlaceElement(label, {960, 540}, {600, 800});
    auto& text = label.AddComponent<engine::Text>();
    text.text = "Not enough coins to buy this item yet";
    text.fontSize = 60;
    text.alignment = engine::TextAnchor::UpperCenter;
    ui.drawn.Draw();
    // Nothing beyond the rectangle's sides (660..1260 across), several lines down from its top.
    for (int y = 0; y < ui.drawn.frame->h; ++y) {
        // The probes are 60 units outside either side and run over the full height. A centred line
        // that did not wrap would stick out on both sides. The y given to ScreenOf plays no part,
        // as its x alone is used.
        EXPECT_EQ(ui.drawn.At(int(ui.ScreenOf({600, 0}).x), y), kBlack);
        EXPECT_EQ(ui.drawn.At(int(ui.ScreenOf({1320, 0}).x), y), kBlack);
    }
    // Without this the test would also pass if no text were drawn at all.
    EXPECT_GT(ui.drawn.LitPixels(), 200);
}

TEST(UiDraw, SeeThroughFlatImagesBlendOverExactlyTheirAreaLargeSmallMaskedOrTurned) {
    // The dimmed points must show the half-transparent image over the blue, and the clear ones the
    // blue as it was.
    struct Case {
        const char* name;
        Vec2 size;
        float degrees;
        bool masked;
        std::vector<Vec2> dimmed;
        std::vector<Vec2> clear;
    };
    // Probes sit close to the edges: the small bar spans 860..1060 and 490..590, the window
    // 660..1260 and 340..740. On the turned square (960, 790) is inside only because of the turn,
    // as half the diagonal is 283 and half the side 200; (1150, 730) would be inside only without
    // it.
    const Case cases[] = {
        {"a dim over the whole canvas", {1920, 1080}, 0, false, {{960, 540}, {5, 5}, {1915, 1075}}, {}},
        {"a small bar", {200, 100}, 0, false, {{960, 540}, {865, 495}}, {{1070, 540}, {960, 600}}},
        {"a dim inside a masked window", {1920, 1080}, 0, true, {{960, 540}, {1250, 730}}, {{1300, 540}, {960, 800}}},
        {"a turned square", {400, 400}, 45, false, {{960, 540}, {960, 790}}, {{1150, 730}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiScene ui(1280, 720);
        ui.Panel("backdrop", {960, 540}, {1920, 1080}, {0, 0, 255});
        engine::GameObject* parent = nullptr;
        if (c.masked) {
            // The same blue as the backdrop, so a clear point looks the same inside and outside
            // the window.
            parent = &ui.Panel("window", {960, 540}, {600, 400}, {0, 0, 255});
            parent->AddComponent<engine::RectMask2D>();
        }
        // Inside the window its centre is at (1620, 880), so it covers the window from the
        // lower-left corner and runs far beyond it. The case's clear points lie under it and stay
        // blue through the mask alone.
        engine::GameObject& dim = ui.Panel("dim", {960, 540}, c.size, kBlack, parent);
        dim.GetComponent<Image>()->color.a = 0.5f;
        dim.transform.SetLocalEulerAngles({0, 0, c.degrees});
        ui.drawn.Draw();
        for (const Vec2 p : c.dimmed) {
            const Rgb seen = ui.PixelAt(p);
            EXPECT_EQ(seen.r + seen.g, 0) << p.x << "," << p.y;
            // Half of 255 is 127.5, hence the 2 either way for rounding. Blending twice over the
            // same pixel would give about 64.
            EXPECT_NEAR(seen.b, 128, 2) << p.x << "," << p.y;
        }
        for (const Vec2 p : c.clear) EXPECT_EQ(ui.PixelAt(p), (Rgb{0, 0, 255})) << p.x << "," << p.y;
    }
}
