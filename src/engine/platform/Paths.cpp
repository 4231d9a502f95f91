/*
 * Works out the data, settings and assets folders from an override, the environment or the
 * program's location. The override and the assets folder are shared by the whole process, so they
 * should be set before other code asks for a path.
 */
#include "engine/platform/Paths.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/Files.h"

#ifndef ARCFALL_SOURCE_ASSETS
#define ARCFALL_SOURCE_ASSETS ""
#endif

namespace engine {
namespace {

std::string g_override;
std::string g_assets;

std::string FromEnvironment(const char* variable, const char* fallbackUnderHome) {
    // Only an absolute path is taken from the variable; a relative or empty one falls back to the
    // home folder, or to the working directory when HOME is missing or empty.
    if (const char* value = std::getenv(variable); value && value[0] == '/') return std::string(value) + "/arcfall";
    const char* home = std::getenv("HOME");
    return std::string(home && home[0] ? home : ".") + "/" + fallbackUnderHome + "/arcfall";
}

std::string Ensured(std::string dir) {
    EnsureDirectory(dir);
    return dir;
}

}  // namespace

std::string Paths::DataDir() {
    // An override is used as it stands, with no program folder added beneath it.
    return Ensured(g_override.empty() ? FromEnvironment("XDG_DATA_HOME", ".local/share") : g_override);
}

std::string Paths::ConfigDir() {
    return Ensured(g_override.empty() ? FromEnvironment("XDG_CONFIG_HOME", ".config") : g_override);
}

std::string Paths::AssetsDir() {
    // A failed search leaves this empty, so the next call searches again.
    if (g_assets.empty()) g_assets = FindAssetsDir();
    return g_assets;
}

void Paths::SetDataDirOverride(const std::string& dir) { g_override = dir; }

void Paths::SetAssetsDir(const std::string& dir) { g_assets = dir; }

std::string Paths::FindAssetsDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Two steps up from the executable: /usr/bin/arcfall gives /usr, then /usr/share/arcfall.
        // A folder counts only if it holds config.json.
        const auto installed = exe.parent_path().parent_path() / "share" / "arcfall";
        if (std::filesystem::is_regular_file(installed / "config.json", ec)) return installed.string();
    }
    const std::string source = ARCFALL_SOURCE_ASSETS;
    if (!source.empty() && std::filesystem::is_regular_file(std::filesystem::path(source) / "config.json", ec)) {
        return source;
    }
    return {};
}

}  // namespace engine
