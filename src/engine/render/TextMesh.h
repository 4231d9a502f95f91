#pragma once
#include <string>

#include "engine/render/Color.h"
#include "engine/render/TextAnchor.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

/// Text in the world (damage numbers, labels over combatants), drawn at its object's transform.
/// The em of the font is fontSize x characterSize / 10 world units tall, before the transform's scale.
/// The text is rasterised at the pixel size it appears at, so it stays sharp at any zoom.
class TextMesh : public WorldRenderer {
public:
    std::string text;
    /// The font's nominal size; with characterSize it sets the world size (see the class note).
    int fontSize = 32;
    float characterSize = 0.1f;
    /// Which point of the text's box sits at the object's position.
    TextAnchor anchor = TextAnchor::MiddleCenter;
    /// How the lines of a text with line breaks line up.
    TextAlignment alignment = TextAlignment::Center;
    Color color = Color::white();
    /// A font file; empty uses the default text font.
    std::string fontFile;

    /// Height of the em in world units, before the transform's scale.
    float emHeight() const { return float(fontSize) * characterSize / 10.0f; }

    void Draw(Painter& painter, const CameraView& view) override;
};

}  // namespace engine
