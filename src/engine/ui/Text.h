#pragma once
#include <string>
#include <string_view>

#include "engine/render/TextAnchor.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// A UI label inside its rectangle. Sizes are in canvas units (reference pixels), so text keeps its
/// place in the layout on every screen. The text is never shrunk to fit: it wraps at the
/// rectangle's width (or runs past it with Overflow) and lines beyond the bottom still draw.
/// Not a raycast target by default, so a label never stops a press meant for what lies under it.
class Text : public Graphic {
public:
    enum class HorizontalOverflow { Wrap, Overflow };

    Text() { raycastTarget = false; }

    std::string text;
    /// The em's size in canvas units.
    int fontSize = 32;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    /// A font file; empty uses the default text font.
    std::string fontFile;

    /// Width of a piece of text on one line, in canvas units.
    float MeasureWidth(std::string_view piece) const;
    /// Where a caret before byte offset `offset` of a one-line text stands, in the element's own
    /// space: x of the caret and the bottom and height of the line.
    struct Caret {
        float x = 0, bottom = 0, height = 0;
    };
    Caret CaretAt(size_t offset) const;

    void DrawUi(UiPaint& paint) override;

private:
    const std::string& resolvedFont() const;
    float LineHeight() const;
};

}  // namespace engine
