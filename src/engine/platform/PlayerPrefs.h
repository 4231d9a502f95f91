#pragma once
#include <string>
#include <string_view>

namespace engine {

/// The stored settings: a small typed key-value store in one JSON file (Paths::SettingsFile()).
/// Reads come from memory; Save writes the whole file atomically. The program saves after any frame
/// that changed a value, and on quit. A damaged file is kept as "settings.json.damaged" (earlier
/// copies move on to ".damaged.1" and so on) and the store starts empty; the next save replaces
/// the damaged file. A file that exists but cannot be read is never saved over: the store starts
/// empty, keeps its values in memory for the run, and every save is refused.
class PlayerPrefs {
public:
    /// What loading found in the settings file.
    enum class FileState { Absent, Read, Damaged, Unreadable };

    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    /// Writes the file now; false if it could not be written. A failure is logged when its reason is
    /// new, and reported once a run to the player (SaveProblem).
    static bool Save();
    /// Saves if something changed since the last save; after a failure, only once something changes
    /// again or a second of real time has passed, so a folder that refuses writes costs one attempt a
    /// second and not one a frame.
    static bool SaveIfChanged();
    /// Forgets what is in memory so the next read loads the file again (a restart, in tests).
    static void Unload();
    static FileState LoadedFileState();

    /// Copies of damaged settings files kept side by side.
    static constexpr int kDamagedCopiesKept = 5;
    /// Real time between two attempts at a save that failed, in seconds.
    static constexpr double kRetrySeconds = 1.0;

    /// For something played back that must leave the settings as they were (a battle replay): from
    /// BeginScratch on, changes live in memory only and no save writes the file; EndScratch puts
    /// back the values of BeginScratch.
    static void BeginScratch();
    static void EndScratch();
};

}  // namespace engine
