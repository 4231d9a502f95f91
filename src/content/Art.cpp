#include "content/Art.h"

#include <map>
#include <string>
#include <tuple>

#include "engine/platform/Paths.h"

engine::SpritePtr Art::Sprite(std::string_view relativePath, engine::Vec2 pivot) {
    // A failed load is remembered too, so a missing file costs one log line, not one per use.
    static std::map<std::tuple<std::string, float, float>, engine::SpritePtr> cache;
    const auto key = std::make_tuple(std::string(relativePath), pivot.x, pivot.y);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto sprite = engine::Sprite::Load(engine::Paths::AssetsDir() + "/" + std::string(relativePath),
                                       engine::Sprite::kDefaultPixelsPerUnit, pivot);
    cache.emplace(key, sprite);
    return sprite;
}
