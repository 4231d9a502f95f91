#pragma once
#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

/// Finds installed fonts by family name (through fontconfig; in a browser, among the font files the
/// build ships) and opens them at pixel sizes. The game's text uses the first installed family of
/// the default list: "League Spartan", then "DejaVu Sans".
class Fonts {
public:
    static std::vector<std::string> StandardFamilies() { return {"League Spartan", "DejaVu Sans"}; }

    /// The file of an installed font of exactly this family (fontconfig's nearest substitute does not
    /// count); empty when the family is not installed.
    static std::string FindFamily(std::string_view family);
    /// The file of the first installed family of the list; empty when none is.
    static std::string FindFirst(const std::vector<std::string>& families);
    /// The default text font's file, looked up once; empty (logged once) when no family is installed.
    static const std::string& DefaultFile();
    /// Replaces the default list (a build for another script, or a test without the first family).
    static void SetDefaultFamilies(std::vector<std::string> families);

    /// The font file opened at a size in pixels (cached; valid until CloseAll). nullptr on failure.
    static TTF_Font* Open(const std::string& file, int pixelSize);
    static void CloseAll();
};

}  // namespace engine
