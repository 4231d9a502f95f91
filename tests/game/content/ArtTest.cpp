/*
 * The drawings and item data in the source tree are checked directly from disk, without starting
 * the game. Files are found by walking the sprite folder or by collecting paths from the item
 * JSON, then loaded as sprites, rasterised or searched as text. The allowed colours come from the
 * tables in PALETTE.md, so that document acts as test input and its row format matters. Minimum
 * counts guard the loops, which would otherwise pass when nothing was found.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace fs = std::filesystem;

namespace {

// The root comes from a macro set at build time, so the tests do not depend on the directory they
// are started from.
const fs::path kAssets = fs::path(ARCFALL_SOURCE_DIR) / "assets";
const fs::path kSprites = kAssets / "sprites";

// Reads the bytes unchanged, without newline translation. A file that cannot be opened gives an
// empty string, not an error, so callers notice it only through a later check such as the
// palette's minimum size.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<fs::path> AllSvgs() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(kSprites)) {
        if (entry.is_regular_file() && entry.path().extension() == ".svg") files.push_back(entry.path());
    }
    // Directory iteration has no defined order; sorting makes the files run, and fail, in the same
    // order on each machine.
    std::sort(files.begin(), files.end());
    return files;
}

bool HasVisiblePixel(SDL_Surface* image) {
    // RGBA32 puts the bytes in the order red, green, blue, alpha on either endianness, which is
    // what lets the loop read alpha at offset 3: pixel 5 has it at byte 23. The copy is freed
    // here, and the image passed in stays with the caller.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    bool visible = false;
    for (int y = 0; y < rgba->h && !visible; ++y) {
        // Rows are stepped by pitch because a surface may pad them beyond width times 4.
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w && !visible; ++x) visible = row[x * 4 + 3] != 0;
    }
    SDL_FreeSurface(rgba);
    return visible;
}

/// Every "#rrggbb" of the palette document's tables.
std::set<std::string> PaletteColours() {
    std::set<std::string> colours;
    const std::string text = ReadText(kSprites / "PALETTE.md");
    // A row has to hold a name and a colour, both in backticks and in lower case: "| `sky_1` |
    // `#a0b1c2` |" adds "#a0b1c2". A colour mentioned in running text is not taken.
    const std::regex row(R"(\|\s*`[a-z0-9_]+`\s*\|\s*`(#[0-9a-f]{6})`\s*\|)");
    for (std::sregex_iterator it(text.begin(), text.end(), row), end; it != end; ++it) colours.insert((*it)[1]);
    return colours;
}

/// Every value of a member whose name starts with "spr", anywhere in the document.
void CollectSpritePaths(const nlohmann::json& node, std::vector<std::string>& paths) {
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            // A result of 0 means the key begins with "spr". The value is then visited as well, so
            // objects and arrays are searched at any depth, while plain values end the recursion.
            if (key.rfind("spr", 0) == 0 && value.is_string()) paths.push_back(value.get<std::string>());
            CollectSpritePaths(value, paths);
        }
    } else if (node.is_array()) {
        for (const auto& value : node) CollectSpritePaths(value, paths);
    }
}

}  // namespace

TEST(Art, EverySvgLoadsAndRasterisesToAVisibleImage) {
    const auto files = AllSvgs();
    ASSERT_GT(files.size(), 100u);
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        engine::SpritePtr sprite = engine::Sprite::Load(file.string());
        ASSERT_NE(sprite, nullptr);
        // A small rasterisation keeps the test quick; an empty drawing is empty at any size.
        const float fit = std::min(1.0f, 256.0f / float(std::max(sprite->pixelWidth(), sprite->pixelHeight())));
        SDL_Surface* image = sprite->Rasterize(std::max(1, int(float(sprite->pixelWidth()) * fit)),
                                               std::max(1, int(float(sprite->pixelHeight()) * fit)));
        ASSERT_NE(image, nullptr);
        // A soft check, so that a failure still reaches the line that frees the surface.
        EXPECT_TRUE(HasVisiblePixel(image));
        SDL_FreeSurface(image);
    }
}

TEST(Art, SvgsKeepToWhatTheRasteriserDrawsAndToThePalette) {
    const std::set<std::string> palette = PaletteColours();
    ASSERT_GT(palette.size(), 50u);
    // nanosvg ignores these (or, for text, draws nothing), so art that uses them would look wrong.
    const std::regex unsupported(R"(<(text|filter|mask|clipPath|style|image|use|pattern|foreignObject)[\s>/])");
    // A drawing has to be complete in itself, so links of any kind are refused, including those to
    // other elements of the same file.
    const std::regex external(R"(xlink:href|href=|@import)");
    // Short colours are matched so that they can be rejected: the palette holds only six-digit,
    // lower-case values, and the lookup is an exact text comparison. "#fff" and "#FFFFFF"
    // therefore both fail.
    const std::regex colour(R"(#[0-9a-fA-F]{6}\b|#[0-9a-fA-F]{3}\b)");
    for (const fs::path& file : AllSvgs()) {
        SCOPED_TRACE(file.string());
        const std::string text = ReadText(file);
        EXPECT_FALSE(std::regex_search(text, unsupported));
        EXPECT_FALSE(std::regex_search(text, external));
        for (std::sregex_iterator it(text.begin(), text.end(), colour), end; it != end; ++it) {
            EXPECT_TRUE(palette.count(it->str())) << it->str() << " is not a palette colour";
        }
    }
}

TEST(Art, EverySpriteTheItemDataNamesExists) {
    const auto items = nlohmann::json::parse(ReadText(kAssets / "items.json"));
    std::vector<std::string> paths;
    CollectSpritePaths(items, paths);
    // Guards against a renamed key, after which no path would be collected and the loop would pass
    // without checking anything.
    EXPECT_GE(paths.size(), 50u);
    for (const std::string& path : paths) {
        // The item data gives its paths relative to the assets folder, extension included.
        EXPECT_TRUE(fs::is_regular_file(kAssets / path)) << path;
    }
}

TEST(Art, EveryCharacterKindHasAllSixParts) {
    for (const char* kind : {"player", "archer", "magic", "soldier"}) {
        for (const char* part : {"head", "torso", "arm_l", "arm_r", "leg_l", "leg_r"}) {
            const fs::path file = kSprites / "characters" / kind / (std::string(part) + ".svg");
            // Only loading is checked for these 24 files; whether a drawing shows anything is
            // tested above.
            EXPECT_NE(engine::Sprite::Load(file.string()), nullptr) << file;
        }
    }
}

TEST(Art, BackgroundsCoverTheWholeView) {
    // 24 x 13.5 world units at 100 pixels per unit: the camera's whole view.
    for (int index = 0; index < 10; ++index) {
        SCOPED_TRACE(index);
        engine::SpritePtr sprite = engine::Sprite::Load((kSprites / "bgs" / ("bg_" + std::to_string(index) + ".svg")).string());
        ASSERT_NE(sprite, nullptr);
        EXPECT_FLOAT_EQ(sprite->size().x, 24.0f);
        EXPECT_FLOAT_EQ(sprite->size().y, 13.5f);
    }
}
