/*
 * Checks that the sprite library shares one sprite per file and pivot, and logs a missing or
 * refused path once however often it is asked for.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TestHost.h"
#include "engine/render/SpriteLibrary.h"

using engine::SpriteLibrary;

TEST(SpriteLibrary, EachPivotOfAFileIsLoadedOnceAndSharedAndAMissingOneIsReportedOnce) {
    TestHost host;
    std::ofstream(host.dataDir() + "/dot.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="40"><rect width="20" height="40" fill="#fff"/></svg>)";
    // The library is static, so entries from earlier tests must go before the root changes.
    SpriteLibrary::Clear();
    SpriteLibrary::SetRoot(host.dataDir());

    const auto centred = SpriteLibrary::Get("dot.svg");
    const auto footed = SpriteLibrary::Get("dot.svg", {0.5f, 0.0f});
    ASSERT_TRUE(centred && footed);
    // Equal pointers prove sharing: asking for the default pivot explicitly must not load a second
    // sprite.
    EXPECT_EQ(SpriteLibrary::Get("dot.svg", {0.5f, 0.5f}), centred) << "the centre pivot is the plain entry";
    EXPECT_EQ(SpriteLibrary::Get("dot.svg", {0.5f, 0.0f}), footed);
    EXPECT_NE(footed, centred);
    EXPECT_FLOAT_EQ(footed->pivot().y, 0.0f);
    EXPECT_FLOAT_EQ(centred->pivot().y, 0.5f);
    EXPECT_EQ(SpriteLibrary::PathOf(footed.get()), "dot.svg");

    EXPECT_EQ(SpriteLibrary::Get("absent.svg", {0.0f, 0.0f}), nullptr);
    EXPECT_EQ(SpriteLibrary::Get("absent.svg", {0.0f, 0.0f}), nullptr);
    // A path that climbs out of the root is refused, although here it would simply be missing too.
    EXPECT_EQ(SpriteLibrary::Get("../dot.svg", {0.0f, 0.0f}), nullptr);
    EXPECT_EQ(host.LogCount("no art for 'absent.svg'"), 1);
    EXPECT_EQ(host.LogCount("refused asset path '../dot.svg'"), 1);
    SpriteLibrary::Clear();
}
