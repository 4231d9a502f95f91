#pragma once
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

/// The game's sprites by asset path ("sprites/effects/blood.svg"), loaded once and shared.
class Art {
public:
    /// The sprite with this pivot (fraction of its size from the bottom-left); nullptr, logged once,
    /// when the file is missing or unreadable.
    static engine::SpritePtr Sprite(std::string_view relativePath, engine::Vec2 pivot = {0.5f, 0.5f});
};
