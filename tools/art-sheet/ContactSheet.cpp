/*
 * Turns SVG files into pictures on one grid and writes that grid as a PNG, using SDL surfaces in
 * memory. Add rasterises each file when it is called and keeps the surface in m_images, so the
 * order of the Add calls is the order of the cells. Save has Compose size the sheet, paint the
 * backdrop and blit the stored surfaces over it, then encodes the result. Nothing composed is
 * kept, so Save leaves the stored drawings as they were. The object owns its surfaces until it is
 * destroyed.
 */
#include "ContactSheet.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

/// True when at least one pixel is not fully transparent: an SVG that parses but draws nothing is
/// as broken as one that does not parse.
bool HasVisiblePixel(SDL_Surface* image) {
    // RGBA32 fixes the byte order to R, G, B, A on either endianness, so alpha is the fourth byte
    // of a pixel. Rows are stepped by pitch because a surface may pad them.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    bool visible = false;
    for (int y = 0; y < rgba->h && !visible; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w && !visible; ++x) visible = row[x * 4 + 3] != 0;
    }
    SDL_FreeSurface(rgba);
    return visible;
}

}  // namespace

// Clamps the layout once, so later arithmetic needs no checks: columns and checkSize are divisors
// or loop steps and must not be 0. Padding stops at a quarter of the cell, leaving a drawing at
// least half of it. A cell of 192 with padding 100 gets 48, which leaves 96 pixels.
ContactSheet::ContactSheet(Layout layout) : m_layout(layout) {
    m_layout.cellSize = std::max(16, m_layout.cellSize);
    m_layout.columns = std::max(1, m_layout.columns);
    m_layout.padding = std::clamp(m_layout.padding, 0, m_layout.cellSize / 4);
    m_layout.checkSize = std::max(1, m_layout.checkSize);
}

ContactSheet::~ContactSheet() {
    for (SDL_Surface* image : m_images) SDL_FreeSurface(image);
}

bool ContactSheet::Add(const std::string& svgPath, std::string* error) {
    std::string text;
    if (!ReadFile(svgPath, text)) {
        *error = "cannot read " + svgPath;
        return false;
    }
    const int inner = m_layout.cellSize - 2 * m_layout.padding;
    // The stream reads straight from text without copying it, so text has to stay alive and
    // unchanged until the stream is closed.
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), int(text.size()));
    SDL_Surface* image = rw ? IMG_LoadSizedSVG_RW(rw, inner, inner) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!image) {
        *error = svgPath + " does not rasterise: " + IMG_GetError();
        return false;
    }
    if (!HasVisiblePixel(image)) {
        SDL_FreeSurface(image);
        *error = svgPath + " rasterises to an empty image";
        return false;
    }
    // From here the surface belongs to m_images. The failing paths above add nothing, so a bad
    // file leaves no gap in the grid.
    m_images.push_back(image);
    return true;
}

void ContactSheet::PaintBackdrop(SDL_Surface* sheet) const {
    const Uint32 light = SDL_MapRGBA(sheet->format, 236, 236, 240, 255);
    const Uint32 dark = SDL_MapRGBA(sheet->format, 200, 200, 208, 255);
    const int check = m_layout.checkSize;
    for (int y = 0; y < sheet->h; y += check) {
        for (int x = 0; x < sheet->w; x += check) {
            SDL_Rect square{x, y, check, check};
            SDL_FillRect(sheet, &square, ((x / check + y / check) % 2 == 0) ? light : dark);
        }
    }
    // Thin cell borders so each drawing's own bounds can be judged.
    const Uint32 border = SDL_MapRGBA(sheet->format, 150, 150, 162, 255);
    // The last line would fall at x == w, one pixel outside the sheet, so it is pulled back to w -
    // 1.
    for (int x = 0; x <= sheet->w; x += m_layout.cellSize) {
        SDL_Rect line{std::min(x, sheet->w - 1), 0, 1, sheet->h};
        SDL_FillRect(sheet, &line, border);
    }
    for (int y = 0; y <= sheet->h; y += m_layout.cellSize) {
        SDL_Rect line{0, std::min(y, sheet->h - 1), sheet->w, 1};
        SDL_FillRect(sheet, &line, border);
    }
}

SDL_Surface* ContactSheet::Compose() const {
    const int count = int(m_images.size());
    // Fewer drawings than columns shrink the sheet: 3 drawings with 8 columns give 3 by 1 cells.
    // Rows round up, so 10 drawings give (10 + 7) / 8 = 2. With no drawings the sheet is one empty
    // cell.
    const int columns = std::min(m_layout.columns, std::max(1, count));
    const int rows = std::max(1, (count + columns - 1) / columns);
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, columns * m_layout.cellSize, rows * m_layout.cellSize, 32,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!sheet) return nullptr;
    PaintBackdrop(sheet);
    for (int i = 0; i < count; ++i) {
        SDL_Surface* image = m_images[size_t(i)];
        const int cellX = (i % columns) * m_layout.cellSize;
        const int cellY = (i / columns) * m_layout.cellSize;
        // Centres the drawing, which may be smaller than the padded area in one direction. In a
        // 192 cell, a 176 by 88 image lands 8 pixels from the left and 52 from the top.
        SDL_Rect target{cellX + (m_layout.cellSize - image->w) / 2, cellY + (m_layout.cellSize - image->h) / 2,
                        image->w, image->h};
        // Blending lets the checkers show through transparent pixels; a plain copy would overwrite
        // them.
        SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(image, nullptr, sheet, &target);
    }
    return sheet;
}

bool ContactSheet::Save(const std::string& pngPath, std::string* error) const {
    SDL_Surface* sheet = Compose();
    if (!sheet) {
        *error = std::string("cannot make the sheet: ") + SDL_GetError();
        return false;
    }
    const bool saved = IMG_SavePNG(sheet, pngPath.c_str()) == 0;
    if (!saved) *error = "cannot write " + pngPath + ": " + IMG_GetError();
    SDL_FreeSurface(sheet);
    return saved;
}
