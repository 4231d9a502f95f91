// arcfall_art_sheet: renders every SVG under the given folders onto one contact-sheet PNG.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ContactSheet.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: arcfall_art_sheet [--cell PX] [--columns N] [--padding PX] OUTPUT.png FOLDER|FILE.svg...\n"
    "Renders every .svg file under the folders (searched recursively, in path order) into a grid\n"
    "on a checkered backdrop and writes it as OUTPUT.png.\n";

struct Options {
    ContactSheet::Layout layout;
    std::string output;
    std::vector<std::string> inputs;
};

// Accepts a decimal number only when the text has nothing after it, so "96px" is refused. The
// upper limit also rejects the value strtol returns on overflow and keeps the cast to int exact.
// On failure value keeps what it held.
bool ParseInt(const char* text, int minimum, int& value) {
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    if (!end || *end != '\0' || parsed < minimum || parsed > 100000) return false;
    value = int(parsed);
    return true;
}

// Options and paths may be mixed in any order. The first path is the output and the rest are
// inputs, so "--cell 96 out.png art" writes out.png from art. A false result makes main print the
// usage text, after the specific message if there was one.
bool ParseOptions(int argc, char** argv, Options& options) {
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        int* target = arg == "--cell" ? &options.layout.cellSize
                      : arg == "--columns" ? &options.layout.columns
                      : arg == "--padding" ? &options.layout.padding
                                           : nullptr;
        if (target) {
            // The bounds check comes first, so an option at the very end is reported instead of
            // reading past argv. The increment consumes the value, which keeps it from being taken
            // for a path.
            if (i + 1 >= argc || !ParseInt(argv[++i], arg == "--padding" ? 0 : 1, *target)) {
                std::fprintf(stderr, "%s needs a positive whole number\n", arg.c_str());
                return false;
            }
        } else if (arg.starts_with("--")) {
            std::fprintf(stderr, "unknown option %s\n", arg.c_str());
            return false;
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() < 2) return false;
    options.output = positional.front();
    options.inputs.assign(positional.begin() + 1, positional.end());
    return true;
}

bool IsSvg(const fs::path& path) {
    std::string ext = path.extension().string();
    // Lower-casing makes ".SVG" match too. The unsigned char parameter matters because tolower is
    // undefined for negative values other than EOF.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".svg";
}

/// The SVG files named or found under the inputs, each folder's files in path order.
bool CollectSvgs(const std::vector<std::string>& inputs, std::vector<std::string>& files) {
    for (const std::string& input : inputs) {
        std::error_code ec;
        // A file named directly is taken whatever its extension; the IsSvg filter applies to
        // folder searches. Repeats are not removed, so a file named beside its own folder is drawn
        // twice.
        if (fs::is_regular_file(input, ec)) {
            files.push_back(input);
            continue;
        }
        if (!fs::is_directory(input, ec)) {
            std::fprintf(stderr, "no such file or folder: %s\n", input.c_str());
            return false;
        }
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(input, ec)) {
            if (entry.is_regular_file() && IsSvg(entry.path())) found.push_back(entry.path().string());
        }
        // Directory iteration has no specified order, so sorting keeps the sheet's layout the same
        // between runs. It is done per folder, which preserves the order of the inputs on the
        // command line.
        std::sort(found.begin(), found.end());
        files.insert(files.end(), found.begin(), found.end());
    }
    return true;
}

}  // namespace

// Exits with 2 for bad arguments and 1 when an input is missing, no SVG is found, the sheet cannot
// be written or a drawing fails. It exits with 0 only when every drawing is on the sheet.
int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::vector<std::string> files;
    if (!CollectSvgs(options.inputs, files)) return 1;
    if (files.empty()) {
        std::fputs("no .svg files found\n", stderr);
        return 1;
    }

    ContactSheet sheet(options.layout);
    int failures = 0;
    for (const std::string& file : files) {
        std::string error;
        // A drawing that fails is reported and counted, and the rest still go on the sheet.
        if (!sheet.Add(file, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            ++failures;
        }
    }
    std::string error;
    // When every drawing failed, nothing is written and an existing output file stays untouched.
    if (sheet.count() > 0 && !sheet.Save(options.output, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("%d drawings on %s", sheet.count(), options.output.c_str());
    if (failures > 0) std::printf(", %d failed", failures);
    std::printf("\n");
    return failures > 0 ? 1 : 0;
}
