#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/StretchableSvg.h"

struct SDL_Surface;

namespace engine {

class Sprite;
using SpritePtr = std::shared_ptr<const Sprite>;

/// An image to draw, with its size in world units and its pivot. Vector art (SVG) keeps its source
/// and is rasterised by the renderer at the pixel size each use needs; raster art (PNG, pixels made
/// in code) is one image that the renderer scales.
class Sprite {
public:
    /// Pixels of the image's own size per world unit (a 100 px wide image at 100 is 1 unit wide).
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    /// Loads an .svg or .png file; nullptr, with a log line naming the file, when it cannot be read.
    static SpritePtr Load(const std::string& path, float pixelsPerUnit = kDefaultPixelsPerUnit,
                          Vec2 pivot = {0.5f, 0.5f});
    /// Vector art from SVG text; nullptr (with a log line) when it does not parse to a drawing.
    static SpritePtr FromSvg(std::string name, std::string svgText, float pixelsPerUnit = kDefaultPixelsPerUnit,
                             Vec2 pivot = {0.5f, 0.5f});
    /// Raster art from RGBA bytes (row-major, top row first, 4 bytes per pixel).
    static SpritePtr FromRgba(std::string name, int width, int height, std::vector<std::uint8_t> rgba,
                              float pixelsPerUnit = kDefaultPixelsPerUnit, Vec2 pivot = {0.5f, 0.5f});
    /// One white pixel: the image of untextured shapes (tinted by the drawing colour).
    static const SpritePtr& White();

    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    const std::string& name() const { return m_name; }
    /// Unique for the life of the program; texture caches key on it.
    std::uint64_t id() const { return m_id; }
    bool isVector() const { return !m_svg.empty(); }
    /// Vector art that rasterises at any width and height, stretched; other vector art keeps its
    /// proportions when rasterised.
    bool stretches() const { return m_stretchable.has_value(); }
    /// The image's own size in pixels.
    int pixelWidth() const { return m_pixelWidth; }
    int pixelHeight() const { return m_pixelHeight; }
    float pixelsPerUnit() const { return m_pixelsPerUnit; }
    /// Size in world units: pixel size / pixels per unit.
    Vec2 size() const { return {float(m_pixelWidth) / m_pixelsPerUnit, float(m_pixelHeight) / m_pixelsPerUnit}; }
    /// The point the sprite is placed and rotated about, as a fraction of its size from the
    /// bottom-left corner ((0.5, 0.5) is the centre).
    Vec2 pivot() const { return m_pivot; }

    /// A new surface (the caller frees it) of this image for the given pixel size: vector art is
    /// rasterised at that size (drawn stretched if it stretches, else in proportion inside it), raster
    /// art is returned at its own size. nullptr on failure.
    SDL_Surface* Rasterize(int width, int height) const;

private:
    Sprite() = default;
    static std::uint64_t NextId();

    std::string m_name;
    std::uint64_t m_id = 0;
    std::string m_svg;
    std::optional<StretchableSvg> m_stretchable;
    SDL_Surface* m_raster = nullptr;
    int m_pixelWidth = 1;
    int m_pixelHeight = 1;
    float m_pixelsPerUnit = kDefaultPixelsPerUnit;
    Vec2 m_pivot{0.5f, 0.5f};
};

}  // namespace engine
