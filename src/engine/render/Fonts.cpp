#include "engine/render/Fonts.h"

#include <SDL_ttf.h>

#include <map>
#include <optional>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct FontState {
    std::vector<std::string> defaultFamilies = Fonts::StandardFamilies();
    std::optional<std::string> defaultFile;
    std::map<std::pair<std::string, int>, TTF_Font*> open;

    // A program closes its fonts before SDL_ttf stops; a host that never stops it (a test) has them
    // closed at exit, so that nothing it opened outlives it.
    ~FontState() {
        if (TTF_WasInit() <= 0) return;
        for (auto& [key, font] : open) {
            if (font) TTF_CloseFont(font);
        }
    }
};

FontState& state() {
    static FontState s;
    return s;
}

bool EnsureTtf() {
    if (TTF_WasInit() > 0) return true;
    if (TTF_Init() == 0) return true;
    Log::Error(std::string("text: SDL_ttf does not start: ") + TTF_GetError());
    return false;
}

}  // namespace

std::string Fonts::FindFirst(const std::vector<std::string>& families) {
    for (const std::string& family : families) {
        if (std::string file = FindFamily(family); !file.empty()) return file;
    }
    return {};
}

const std::string& Fonts::DefaultFile() {
    FontState& s = state();
    if (!s.defaultFile) {
        s.defaultFile = FindFirst(s.defaultFamilies);
        if (s.defaultFile->empty()) Log::Error("text: none of the text fonts is installed; text will not be drawn");
    }
    return *s.defaultFile;
}

void Fonts::SetDefaultFamilies(std::vector<std::string> families) {
    FontState& s = state();
    s.defaultFamilies = std::move(families);
    s.defaultFile.reset();
}

TTF_Font* Fonts::Open(const std::string& file, int pixelSize) {
    if (file.empty() || pixelSize <= 0 || !EnsureTtf()) return nullptr;
    FontState& s = state();
    const auto key = std::make_pair(file, pixelSize);
    if (auto it = s.open.find(key); it != s.open.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) Log::Error("text: cannot open font " + file + ": " + TTF_GetError());
    // A failure is remembered too, so a broken file is reported once rather than every frame.
    s.open.emplace(key, font);
    return font;
}

void Fonts::CloseAll() {
    for (auto& [key, font] : state().open) {
        if (font) TTF_CloseFont(font);
    }
    state().open.clear();
}

}  // namespace engine
