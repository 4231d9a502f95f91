/*
 * Draws sprites off-screen and samples single pixels to check stacking, transforms, flips, tint
 * and the reuse of rasterised art. At reads the picture kept by the last Draw, so a test has to
 * draw again after each change before it looks. The view is 13.5 units high, so 90 rows give 6.67
 * pixels per unit with the world's origin near pixel (80, 45). Pixel rows count downwards while
 * world y points up. The last test needs no picture, only the log.
 */
#include <gtest/gtest.h>

#include "DrawnScene.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteRenderer.h"

using engine::GameObject;
using engine::SpriteRenderer;

namespace {

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};

// Creation order breaks ties in stacking, so the order of calls to this helper matters. The
// default size of 4 units is about 27 pixels.
SpriteRenderer& PlaceSprite(DrawnScene& drawn, Rgb colour, engine::Vec3 position, int order, float size = 4.0f) {
    GameObject& object = drawn.host.scene().CreateObject("sprite");
    object.transform.SetPosition(position);
    auto& renderer = object.AddComponent<SpriteRenderer>(FlatSprite(colour, size));
    renderer.sortingOrder = order;
    return renderer;
}

/// Left half red, right half blue, 100 x 50 pixels: 1 x 0.5 units at 100 pixels per unit.
const char* kHalvesSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='50'>"
    "<rect x='0' y='0' width='50' height='50' fill='#ff0000'/>"
    "<rect x='50' y='0' width='50' height='50' fill='#0000ff'/></svg>";

}  // namespace

struct OverlapCase {
    const char* name;
    int firstOrder;
    float firstZ;
    int secondOrder;
    float secondZ;
    bool firstOnTop;
};

class SpriteOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(SpriteOverlap, SortingOrderThenDistanceThenCreationDecideWhatIsOnTop) {
    const OverlapCase& c = GetParam();
    DrawnScene drawn(160, 90);
    PlaceSprite(drawn, kRed, {0, 0, c.firstZ}, c.firstOrder);
    // Half a unit moves blue about 3 pixels to the right, so the two squares overlap from about
    // column 70 to 93 and the sampled column 82 lies in both.
    PlaceSprite(drawn, kBlue, {0.5f, 0, c.secondZ}, c.secondOrder);
    drawn.Draw();
    EXPECT_EQ(drawn.At(82, 45), c.firstOnTop ? kRed : kBlue);
}

// The camera stands at z -10, so a smaller z is nearer. In OrderBeatsDistance red is at 5, behind
// blue at -5, and still wins through its order of 1.
INSTANTIATE_TEST_SUITE_P(Cases, SpriteOverlap,
                         ::testing::Values(OverlapCase{"HigherOrderWins", 1, 0, 0, 0, true},
                                           OverlapCase{"LowerOrderLoses", 0, 0, 1, 0, false},
                                           OverlapCase{"OrderBeatsDistance", 1, 5, 0, -5, true},
                                           OverlapCase{"NearerWinsAtEqualOrder", 0, -1, 0, 0, true},
                                           OverlapCase{"FartherLosesAtEqualOrder", 0, 2, 0, 1, false},
                                           OverlapCase{"LaterMadeWinsWhenAllElseIsEqual", 0, 0, 0, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpriteDraw, RotationScaleAndFlipComeFromTheTransformAndTheFlags) {
    DrawnScene drawn(160, 90);  // 6.67 pixels per unit
    GameObject& object = drawn.host.scene().CreateObject("halves");
    auto& renderer = object.AddComponent<SpriteRenderer>(engine::Sprite::FromSvg("halves", kHalvesSvg));
    object.transform.SetLocalScale({8, 8, 1});  // 8 x 4 units: 53 x 27 pixels around the centre
    drawn.Draw();
    // Columns 65 and 95 lie 15 pixels either side of the centre, well inside the half width of 27.
    EXPECT_EQ(drawn.At(65, 45), kRed);
    EXPECT_EQ(drawn.At(95, 45), kBlue);

    renderer.flipX = true;
    drawn.Draw();
    EXPECT_EQ(drawn.At(65, 45), kBlue);

    renderer.flipX = false;
    object.transform.SetLocalEulerAngles({0, 180, 0});  // turning round mirrors a side view
    drawn.Draw();
    EXPECT_EQ(drawn.At(65, 45), kBlue);

    object.transform.SetLocalEulerAngles({0, 0, 90});  // red half now below the centre
    drawn.Draw();
    EXPECT_EQ(drawn.At(80, 60), kRed);
    EXPECT_EQ(drawn.At(80, 30), kBlue);
    // Turned upright the picture is only 27 pixels wide, from about column 67 to 93, so column 65
    // now shows the background.
    EXPECT_EQ(drawn.At(65, 45), (Rgb{0, 0, 0}));
}

TEST(SpriteDraw, VectorArtIsRasterisedOncePerPixelSize) {
    DrawnScene drawn(160, 90);
    GameObject& object = drawn.host.scene().CreateObject("halves");
    object.AddComponent<SpriteRenderer>(engine::Sprite::FromSvg("halves", kHalvesSvg));
    object.transform.SetLocalScale({8, 8, 1});
    drawn.Draw();
    drawn.Draw();
    // The second draw at the same size finds the texture of the first.
    EXPECT_EQ(drawn.renderer.painter().cachedTextureCount(), 1);
    object.transform.SetLocalScale({2, 2, 1});
    drawn.Draw();
    // The smaller size gets a raster of its own, about 13 x 7 pixels, and the earlier one stays in
    // the cache.
    EXPECT_EQ(drawn.renderer.painter().cachedTextureCount(), 2);
}

TEST(SpriteDraw, StretchedVectorArtStillFillsItsWholeArea) {
    DrawnScene drawn(160, 90);
    GameObject& object = drawn.host.scene().CreateObject("halves");
    object.AddComponent<SpriteRenderer>(engine::Sprite::FromSvg("halves", kHalvesSvg));
    object.transform.SetLocalScale({8, 16, 1});  // 8 x 8 units: the 2:1 drawing squashed to a square
    drawn.Draw();
    // The square covers about columns 53 to 107 and rows 18 to 72. Both samples sit within 4
    // pixels of a corner, where art that kept its 2:1 shape would leave the background showing.
    EXPECT_EQ(drawn.At(56, 22), kRed);   // near the top-left corner
    EXPECT_EQ(drawn.At(104, 68), kBlue);  // near the bottom-right corner
}

TEST(SpriteDraw, TintAlphaAndDeactivationHideTheSprite) {
    DrawnScene drawn(160, 90);
    // White art takes on the tint's own colour, so the expected values follow directly from the
    // tint.
    SpriteRenderer& sprite = PlaceSprite(drawn, {255, 255, 255}, {0, 0, 0}, 0);
    sprite.color = engine::Color{1, 0, 0, 1};
    drawn.Draw();
    EXPECT_EQ(drawn.At(80, 45), kRed);
    sprite.color = engine::Color{1, 1, 1, 0.5f};
    drawn.Draw();
    // Half of white over a black background is about 128; the tolerance of 2 allows for rounding.
    EXPECT_NEAR(drawn.At(80, 45).g, 128, 2);
    sprite.gameObject().SetActive(false);
    drawn.Draw();
    EXPECT_EQ(drawn.At(80, 45), (Rgb{0, 0, 0}));
    // The sprite has also left the renderer's list, so it is not merely skipped while drawing.
    EXPECT_EQ(drawn.renderer.rendererCount(), 0);
}

TEST(SpriteDraw, UnreadableArtIsReportedAndGivesNoSprite) {
    TestHost host;
    EXPECT_EQ(engine::Sprite::Load("/nonexistent/arrow.svg"), nullptr);
    EXPECT_TRUE(host.LogContains("/nonexistent/arrow.svg"));
    // Inline art fails the same way as a file: a null sprite, and a log line that names the art.
    EXPECT_EQ(engine::Sprite::FromSvg("broken", "this is not svg"), nullptr);
    EXPECT_TRUE(host.LogContains("broken"));
}
