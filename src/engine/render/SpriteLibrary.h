#pragma once
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"

namespace engine {

/// Sprites by asset path ("sprites/hats/hat_3"), loaded once and shared by everything that shows
/// them. A path is either registered by code or found under the root folder as path + ".svg" or
/// path + ".png". Paths are relative and stay inside the root ("..", absolute paths are refused).
class SpriteLibrary {
public:
    /// The folder asset paths are looked up in (the game's assets folder).
    static void SetRoot(std::string folder);
    static void Register(std::string path, SpritePtr sprite);
    /// The sprite at that path; nullptr, logged once per path, when there is none.
    static SpritePtr Get(std::string_view path);
    /// The file's sprite with this pivot (fraction of its size from the bottom-left), loaded once
    /// per path and pivot; the centre pivot is the plain Get above.
    static SpritePtr Get(std::string_view path, Vec2 pivot);
    /// The path the sprite was registered or loaded under; empty for any other sprite.
    static std::string PathOf(const Sprite* sprite);
    /// Forgets every sprite (not the root).
    static void Clear();
};

}  // namespace engine
