#pragma once
#include <string>
#include <string_view>

namespace engine {

/// The stored settings: a small typed key-value store in one JSON file (Paths::SettingsFile()).
/// Reads come from memory; Save writes the whole file atomically. The program saves after any frame
/// that changed a value, and on quit. A damaged file is kept as "settings.json.damaged" and the
/// store starts empty; the next save replaces the damaged file.
class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    /// Writes the file now; false (with a log line) if it could not be written.
    static bool Save();
    /// Saves only if something changed since the last save.
    static bool SaveIfChanged();
    /// Forgets what is in memory so the next read loads the file again (a restart, in tests).
    static void Unload();

    /// For something played back that must leave the settings as they were (a battle replay): from
    /// BeginScratch on, changes live in memory only and no save writes the file; EndScratch puts
    /// back the values of BeginScratch.
    static void BeginScratch();
    static void EndScratch();
};

}  // namespace engine
