/*
 * Keeps sprites by asset path, so that repeated requests share one object. Get answers from the
 * maps in one static state; a path not seen before is checked, looked for on disk and then stored,
 * whether or not a sprite came of it. Sprites with an off-centre pivot have their own map, while a
 * third map leads from sprite ids back to paths. Set the root before the first Get, because a
 * failed lookup is remembered too.
 */
#include "engine/render/SpriteLibrary.h"

#include <filesystem>
#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct LibraryState {
    std::string root;
    // std::less<> lets Get search with a string_view without building a string. A null value means
    // the path was tried or registered without a sprite.
    std::map<std::string, SpritePtr, std::less<>> byPath;
    /// Files drawn about another pivot than their centre, by path and pivot.
    std::map<std::tuple<std::string, float, float>, SpritePtr> byPathAndPivot;
    std::unordered_map<std::uint64_t, std::string> pathById;
};

LibraryState& state() {
    static LibraryState s;
    return s;
}

// Compares whole path components, so "a/../b" is refused while "a..b" passes.
bool StaysInside(std::string_view path) {
    const std::filesystem::path p{std::string(path)};
    if (path.empty() || p.is_absolute()) return false;
    for (const auto& part : p) {
        if (part == "..") return false;
    }
    return true;
}

SpritePtr LoadFromRoot(std::string_view path, Vec2 pivot) {
    const std::string base = state().root + "/" + std::string(path);
    // The empty extension comes first, for paths that already name their file. The first regular
    // file found decides: if it fails to load, later extensions are not tried.
    for (const char* extension : {"", ".svg", ".png"}) {
        const std::string file = base + extension;
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return Sprite::Load(file, Sprite::kDefaultPixelsPerUnit, pivot);
    }
    return nullptr;
}

/// The file's sprite, or nullptr with the reason in the log.
SpritePtr LoadChecked(std::string_view path, Vec2 pivot) {
    SpritePtr sprite;
    if (!StaysInside(path)) {
        Log::Error("sprite: refused asset path '" + std::string(path) + "' (it must stay inside the assets folder)");
    } else if (!(sprite = LoadFromRoot(path, pivot))) {
        Log::Error("sprite: no art for '" + std::string(path) + "' under " + state().root);
    }
    return sprite;
}

constexpr Vec2 kCentre{0.5f, 0.5f};

}  // namespace

// Sprites already stored stay as they are; only later loads use the new folder.
void SpriteLibrary::SetRoot(std::string folder) { state().root = std::move(folder); }

void SpriteLibrary::Register(std::string path, SpritePtr sprite) {
    LibraryState& s = state();
    // The id entry copies path, so it must come before the next line moves it away.
    if (sprite) s.pathById[sprite->id()] = path;
    s.byPath[std::move(path)] = std::move(sprite);
}

SpritePtr SpriteLibrary::Get(std::string_view path) {
    LibraryState& s = state();
    if (auto it = s.byPath.find(path); it != s.byPath.end()) return it->second;
    SpritePtr sprite = LoadChecked(path, kCentre);
    // Remembered either way, so a missing sprite is reported once.
    Register(std::string(path), sprite);
    return sprite;
}

SpritePtr SpriteLibrary::Get(std::string_view path, Vec2 pivot) {
    // The centre pivot goes through the plain Get, so both overloads return the same sprite,
    // including one registered by code.
    if (pivot.x == kCentre.x && pivot.y == kCentre.y) return Get(path);
    LibraryState& s = state();
    auto key = std::make_tuple(std::string(path), pivot.x, pivot.y);
    if (auto it = s.byPathAndPivot.find(key); it != s.byPathAndPivot.end()) return it->second;
    SpritePtr sprite = LoadChecked(path, pivot);
    if (sprite) s.pathById[sprite->id()] = std::string(path);
    s.byPathAndPivot.emplace(std::move(key), sprite);
    return sprite;
}

std::string SpriteLibrary::PathOf(const Sprite* sprite) {
    if (!sprite) return {};
    const auto it = state().pathById.find(sprite->id());
    return it == state().pathById.end() ? std::string() : it->second;
}

void SpriteLibrary::Clear() {
    state().byPath.clear();
    state().byPathAndPivot.clear();
    state().pathById.clear();
}

}  // namespace engine
