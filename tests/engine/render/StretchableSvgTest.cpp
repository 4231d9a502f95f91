/*
 * Checks that an SVG's root tag is rewritten for a new pixel size while its contents stay as they
 * were, and that a source with no usable size is turned down.
 */
#include <gtest/gtest.h>

#include "engine/render/StretchableSvg.h"

using engine::StretchableSvg;

TEST(StretchableSvg, TheRootTakesTheNewSizeAndLetsGoOfItsProportions) {
    const auto svg = StretchableSvg::From(
        "<?xml version='1.0'?><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120px\" height='60' "
        "preserveAspectRatio='xMidYMid'><rect width='10' height='10'/></svg>");
    ASSERT_TRUE(svg);
    // The old 120 by 60 moves into a viewBox, so the drawing keeps its own coordinates while it is
    // stretched.
    EXPECT_EQ(svg->At(300, 50),
              "<?xml version='1.0'?><svg xmlns=\"http://www.w3.org/2000/svg\" viewBox='0 0 120.000000 60.000000' "
              "preserveAspectRatio='none' width='300' height='50'><rect width='10' height='10'/></svg>");
}

TEST(StretchableSvg, AViewBoxIsKeptAndARootWithoutAnySizeCannotStretch) {
    // A percentage gives no size to stretch from, but here the viewBox does.
    const auto boxed = StretchableSvg::From("<svg viewBox='0 0 4 2' width='100%'/>");
    ASSERT_TRUE(boxed);
    EXPECT_EQ(boxed->At(8, 8), "<svg viewBox='0 0 4 2' preserveAspectRatio='none' width='8' height='8'/>");
    EXPECT_FALSE(StretchableSvg::From("<svg width='100%' height='50%'></svg>"));
    EXPECT_FALSE(StretchableSvg::From("not an image"));
}
