#include "FuzzTargets.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/platform/Config.h"
#include "engine/platform/JsonText.h"

namespace fuzz {
namespace {

/// What the settings store does with its file: read it, and write it back as it saves.
void ReadAndRewriteSettings(std::string_view text) {
    std::string error;
    const auto values = engine::ParseJsonObject(text, &error);
    Require(values || !error.empty(), "a settings file that does not read says why");
    if (!values) return;
    const std::string written = engine::WriteJsonObjectLines(*values);
    // Numbers may be spelt out longer ("1e9" → "1000000000.0"), nothing more.
    Require(written.size() <= 5 * text.size() + 32, "a rewrite stays about the size of the settings it holds");
    const auto reread = engine::ParseJsonObject(written, &error);
    Require(reread.has_value(), "rewritten settings read back");
    Require(reread->size() == values->size(), "rewritten settings keep every key");
}

/// A private file for the overlay, made once: the configuration is read from files only.
const std::string& OverlayPath() {
    static const std::string path = [] {
        char pattern[] = "/tmp/arcfall-fuzz-config-XXXXXX";
        const int fd = ::mkstemp(pattern);
        Require(fd >= 0, "a temporary overlay file can be made");
        ::close(fd);
        std::atexit([] { ::unlink(OverlayPath().c_str()); });
        return std::string(pattern);
    }();
    return path;
}

/// The user's config.json over the shipped one, then every value read the ways the game reads them.
void LoadConfigOverlay(std::string_view text) {
    std::ofstream(OverlayPath(), std::ios::binary | std::ios::trunc).write(text.data(), std::streamsize(text.size()));
    std::string error;
    const bool loaded = engine::Config::Load(ARCFALL_SOURCE_DIR "/assets/config.json", OverlayPath(), &error);
    Require(loaded || !error.empty(), "a config file that does not load says why");
    if (!loaded) return;
    const auto overlay = engine::ParseJsonObject(text, &error);
    Require(overlay.has_value(), "a config file that loads reads as an object");
    for (const auto& [key, value] : overlay->items()) {
        (void)engine::Config::GetString(key);
        (void)engine::Config::GetInt(key);
        (void)engine::Config::GetFloat(key);
        (void)engine::Config::GetBool(key);
    }
    engine::Config::Clear();
}

}  // namespace

void SettingsFile(Input input) {
    QuietLog();
    ReadAndRewriteSettings(TextOf(input));
    LoadConfigOverlay(TextOf(input));
}

}  // namespace fuzz
