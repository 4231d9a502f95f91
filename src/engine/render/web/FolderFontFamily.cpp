#include <SDL_ttf.h>
#include <strings.h>

#include <filesystem>

#include "engine/render/Fonts.h"

#ifndef ARCFALL_FONT_FOLDER
#error "ARCFALL_FONT_FOLDER names the folder of the font files the build ships"
#endif

// A browser has no fontconfig and no installed fonts: the build ships its font files in one folder,
// and a family is found there by the name inside each file.
namespace engine {
namespace {

bool SameName(const char* name, std::string_view family) {
    return name && std::string_view(name).size() == family.size() && ::strncasecmp(name, family.data(), family.size()) == 0;
}

bool FileHasFamily(const std::string& file, std::string_view family) {
    TTF_Font* font = TTF_OpenFont(file.c_str(), 12);
    if (!font) return false;
    const bool same = SameName(TTF_FontFaceFamilyName(font), family);
    TTF_CloseFont(font);
    return same;
}

}  // namespace

std::string Fonts::FindFamily(std::string_view family) {
    if (TTF_WasInit() <= 0 && TTF_Init() != 0) return {};
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(ARCFALL_FONT_FOLDER, ec)) {
        if (entry.is_regular_file(ec) && FileHasFamily(entry.path().string(), family)) return entry.path().string();
    }
    return {};
}

}  // namespace engine
