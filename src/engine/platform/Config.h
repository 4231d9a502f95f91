#pragma once
#include <string>
#include <string_view>

namespace engine {

/// The program's settings that are not the player's: the shipped assets/config.json, overlaid by a
/// config.json of the same shape in the config folder, overlaid by command-line flags.
class Config {
public:
    /// Reads the shipped file (required) and the user's overlay (optional). On failure error names
    /// the file and what is wrong with it, and the configuration is left empty.
    static bool Load(const std::string& shippedFile, const std::string& overlayFile, std::string* error);
    /// Sets one value from the command line; it wins over both files.
    static void Override(std::string_view key, std::string_view value);
    static bool Has(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static bool GetBool(std::string_view key, bool fallback = false);
    static void Clear();
};

}  // namespace engine
