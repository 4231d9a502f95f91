#pragma once
#include <string>
#include <vector>

struct SDL_Surface;

/// A grid of drawings on a checkered backdrop, written as one PNG. Each drawing is rasterised to fit
/// its cell with its own aspect ratio kept, so thin and wide art stay recognisable side by side.
class ContactSheet {
public:
    struct Layout {
        /// Edge of a square cell, in pixels; a drawing is fitted inside it less the padding.
        int cellSize = 192;
        /// Cells per row; the sheet is as tall as the drawings need.
        int columns = 8;
        /// Free pixels between a drawing and its cell's edge.
        int padding = 8;
        /// Edge of one square of the checkered backdrop, in pixels.
        int checkSize = 12;
    };

    explicit ContactSheet(Layout layout);
    ~ContactSheet();
    ContactSheet(const ContactSheet&) = delete;
    ContactSheet& operator=(const ContactSheet&) = delete;

    /// Rasterises one SVG file into the next cell; false, with the reason, when it is unreadable or
    /// does not rasterise to a visible image.
    bool Add(const std::string& svgPath, std::string* error);
    /// Composes the cells and writes the PNG; false, with the reason, on failure.
    bool Save(const std::string& pngPath, std::string* error) const;

    int count() const { return int(m_images.size()); }

private:
    SDL_Surface* Compose() const;
    void PaintBackdrop(SDL_Surface* sheet) const;

    Layout m_layout;
    std::vector<SDL_Surface*> m_images;
};
