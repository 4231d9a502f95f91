/*
 * Asks fontconfig for the best match to a family name, then accepts its file only if the matched
 * font really bears that name.
 */
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include "engine/render/Fonts.h"

// The desktop finds fonts through fontconfig, as every other program on it does.
namespace engine {
namespace {

bool PatternHasFamily(FcPattern* pattern, std::string_view family) {
    FcChar8* value = nullptr;
    // A font can list several family names, so each index is tried until fontconfig reports no
    // more.
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
        const std::string name(reinterpret_cast<const char*>(value));
        // Equal lengths are checked first because strncasecmp alone would accept a longer name
        // that merely starts with the family.
        if (name.size() == family.size() && ::strncasecmp(name.c_str(), family.data(), family.size()) == 0) return true;
    }
    return false;
}

}  // namespace

std::string Fonts::FindFamily(std::string_view family) {
    if (!FcInit()) return {};
    const std::string name(family);
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
    if (!pattern) return {};
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    std::string file;
    FcChar8* path = nullptr;
    if (match && PatternHasFamily(match, family) && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
        // Copied now because path points into match, which is destroyed below.
        file = reinterpret_cast<const char*>(path);
    }
    if (match) FcPatternDestroy(match);
    return file;
}

}  // namespace engine
