#pragma once
#include <string>

namespace engine {

/// Where the program keeps its files. Save data: $XDG_DATA_HOME/arcfall (default
/// ~/.local/share/arcfall); settings: $XDG_CONFIG_HOME/arcfall (default ~/.config/arcfall).
/// --data-dir puts both in one folder. Folders are made when first asked for.
class Paths {
public:
    static std::string DataDir();
    static std::string ConfigDir();
    static std::string SettingsFile() { return ConfigDir() + "/settings.json"; }
    static std::string LogFile() { return DataDir() + "/arcfall.log"; }
    /// Held locked by the running program, so that a second one on the same folder stops at start.
    static std::string LockFile() { return DataDir() + "/arcfall.lock"; }
    /// The shipped data folder (config.json, items, levels, sprites).
    static std::string AssetsDir();

    /// Both data and settings under dir (the --data-dir flag); empty to go back to the defaults.
    static void SetDataDirOverride(const std::string& dir);
    static void SetAssetsDir(const std::string& dir);
    /// The assets folder from the program's own location: installed (<prefix>/share/arcfall beside
    /// <prefix>/bin) first, then the source tree the program was built from. Empty if neither exists.
    static std::string FindAssetsDir();
};

}  // namespace engine
