/*
 * Builds sprites from files, SVG text or raw pixels, and produces surfaces from them at a
 * requested size. Load sends .svg files through FromSvg and decodes other files into a surface
 * straight away. A finished sprite holds either SVG text or an ARGB8888 surface, and Rasterize
 * branches on which one it is. Each factory checks its input before creating the sprite, so
 * failure yields nullptr instead of a half-filled object.
 */
#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <tuple>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string StemOf(const std::string& path) { return std::filesystem::path(path).stem().string(); }

bool EndsWithSvg(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".svg";
}

// Zero for both sizes means the drawing's own size. The stream reads the string's memory in place,
// so svg must stay alive until the stream is closed here; the loader does not close it.
SDL_Surface* RasterizeSvg(const std::string& svg, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
    if (!rw) return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return surface;
}

/// The size an SVG declares on its root element in plain pixels (width="240" height="96", "px"
/// allowed), as the rasteriser reads it; none when it declares another unit or no size.
std::optional<std::pair<int, int>> DeclaredSvgSize(const std::string& svg) {
    // Isolating the root tag first keeps a width on an inner element from being taken for the
    // drawing's size.
    static const std::regex kRoot(R"(<svg\b[^>]*>)");
    // The leading whitespace stops stroke-width from matching, and the closing quote right after
    // the number or px rejects values such as 50% or 10mm.
    static const std::regex kWidth(R"(\swidth\s*=\s*["']\s*([0-9]+(?:\.[0-9]+)?)\s*(px)?\s*["'])");
    static const std::regex kHeight(R"(\sheight\s*=\s*["']\s*([0-9]+(?:\.[0-9]+)?)\s*(px)?\s*["'])");
    std::smatch root, width, height;
    if (!std::regex_search(svg, root, kRoot)) return std::nullopt;
    const std::string tag = root.str();
    if (!std::regex_search(tag, width, kWidth) || !std::regex_search(tag, height, kHeight)) return std::nullopt;
    // Fractions round up: a width of 240.5 becomes 241.
    const int w = int(std::ceil(std::stof(width[1].str())));
    const int h = int(std::ceil(std::stof(height[1].str())));
    if (w <= 0 || h <= 0) return std::nullopt;
    return std::make_pair(w, h);
}

bool ReadText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    // An empty file counts as read; FromSvg then turns it down because no size can be found.
    return bool(in) || in.eof();
}

// Zero, negative and NaN values all fail the comparison and get the default, so size() never
// divides by zero.
float SafePixelsPerUnit(float ppu) { return ppu > 0.0f ? ppu : Sprite::kDefaultPixelsPerUnit; }

}  // namespace

std::uint64_t Sprite::NextId() {
    // Counting starts at 1, so no sprite gets 0, the field's initial value. The atomic keeps ids
    // unique across threads.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

Sprite::~Sprite() {
    if (m_raster) SDL_FreeSurface(m_raster);
}

SpritePtr Sprite::Load(const std::string& path, float pixelsPerUnit, Vec2 pivot) {
    if (EndsWithSvg(path)) {
        std::string text;
        if (!ReadText(path, text)) {
            Log::Error("sprite: cannot read " + path);
            return nullptr;
        }
        return FromSvg(StemOf(path), std::move(text), pixelsPerUnit, pivot);
    }
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::Error("sprite: cannot load " + path + ": " + IMG_GetError());
        return nullptr;
    }
    // The decoded surface is released right after conversion, before the check, so neither outcome
    // leaks it.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Error("sprite: cannot convert " + path + ": " + SDL_GetError());
        return nullptr;
    }
    auto sprite = std::shared_ptr<Sprite>(new Sprite());
    sprite->m_name = StemOf(path);
    sprite->m_id = NextId();
    sprite->m_raster = rgba;
    sprite->m_pixelWidth = rgba->w;
    sprite->m_pixelHeight = rgba->h;
    sprite->m_pixelsPerUnit = SafePixelsPerUnit(pixelsPerUnit);
    sprite->m_pivot = pivot;
    return sprite;
}

SpritePtr Sprite::FromSvg(std::string name, std::string svgText, float pixelsPerUnit, Vec2 pivot) {
    // A drawing that states its size in pixels is not parsed until it is drawn: a scene loads far
    // more art than its first frame shows, and a run without a screen draws none of it. One that
    // does not state its size is rasterised at its own size to learn it.
    int width = 0, height = 0;
    if (const auto declared = DeclaredSvgSize(svgText)) {
        std::tie(width, height) = *declared;
    } else if (SDL_Surface* native = RasterizeSvg(svgText, 0, 0)) {
        width = native->w;
        height = native->h;
        SDL_FreeSurface(native);
    }
    // Also catches a failed rasterisation, which leaves both sizes at 0.
    if (width <= 0 || height <= 0) {
        Log::Error("sprite: " + name + " is not a usable SVG drawing");
        return nullptr;
    }
    auto sprite = std::shared_ptr<Sprite>(new Sprite());
    sprite->m_name = std::move(name);
    sprite->m_id = NextId();
    // Must run before the next line, which moves svgText away.
    sprite->m_stretchable = StretchableSvg::From(svgText);
    sprite->m_svg = std::move(svgText);
    sprite->m_pixelWidth = width;
    sprite->m_pixelHeight = height;
    sprite->m_pixelsPerUnit = SafePixelsPerUnit(pixelsPerUnit);
    sprite->m_pivot = pivot;
    return sprite;
}

SpritePtr Sprite::FromRgba(std::string name, int width, int height, std::vector<std::uint8_t> rgba,
                           float pixelsPerUnit, Vec2 pivot) {
    // The pixel loop relies on this check to stay in bounds: a 2 x 3 image needs exactly 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
        Log::Error("sprite: " + name + " has pixel data that does not match its size");
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    for (int y = 0; y < height; ++y) {
        // Rows are found by pitch because SDL may pad them; the source bytes are packed. At width
        // 4, pixel (1, 2) starts at source byte (2 * 4 + 1) * 4 = 36.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
            row[x] = SDL_MapRGBA(surface->format, p[0], p[1], p[2], p[3]);
        }
    }
    auto sprite = std::shared_ptr<Sprite>(new Sprite());
    sprite->m_name = std::move(name);
    sprite->m_id = NextId();
    sprite->m_raster = surface;
    sprite->m_pixelWidth = width;
    sprite->m_pixelHeight = height;
    sprite->m_pixelsPerUnit = SafePixelsPerUnit(pixelsPerUnit);
    sprite->m_pivot = pivot;
    return sprite;
}

const SpritePtr& Sprite::White() {
    static const SpritePtr white = FromRgba("white", 1, 1, {255, 255, 255, 255}, 1.0f);
    return white;
}

SDL_Surface* Sprite::Rasterize(int width, int height) const {
    // The caller frees the result, so it gets a duplicate and m_raster stays owned by the sprite.
    if (!isVector()) return SDL_DuplicateSurface(m_raster);
    // Without the clamp, a size of 0 would ask RasterizeSvg for the drawing's own size.
    width = std::max(1, width);
    height = std::max(1, height);
    SDL_Surface* raster = m_stretchable ? RasterizeSvg(m_stretchable->At(width, height), 0, 0)
                                        : RasterizeSvg(m_svg, width, height);
    // A smaller result is normal for art that keeps its proportions and is returned unpadded; a
    // null one passes through as the failure.
    if (!raster || (raster->w <= width && raster->h <= height)) return raster;
    // SDL_image rounds the raster up and can give a pixel more than asked; the extra edge is cut so
    // the image is copied to the screen unscaled.
    SDL_Surface* exact = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, raster->format->format);
    if (exact) {
        // Copies colour and alpha unchanged; blending onto the empty surface would darken
        // half-transparent edges.
        SDL_SetSurfaceBlendMode(raster, SDL_BLENDMODE_NONE);
        // Keeps the top-left part: a 65 x 32 raster for a 64 x 32 request loses its last column.
        SDL_Rect area{0, 0, width, height};
        SDL_BlitSurface(raster, &area, exact, nullptr);
    }
    SDL_FreeSurface(raster);
    return exact;
}

}  // namespace engine
