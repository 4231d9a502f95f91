#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>

/// The game's readers of outside data, each wrapped as one fuzz target: it feeds one input through
/// the reader and stops the process (which libFuzzer records as a finding) when a property that
/// must hold for every input does not. The same functions replay the kept inputs in the ordinary
/// test build, so a finding fixed once stays fixed.
namespace fuzz {

using Input = std::span<const std::uint8_t>;

/// A save file's text: Base64 → AES → XML → record. The input is tried twice, once as the file
/// itself and once as the record's XML, encrypted the way a save writes it, so that the XML reader
/// sees deep inputs and not only ciphertext that fails its padding check.
void SaveFile(Input input);
/// A level file's text as the level loader reads it.
void LevelFile(Input input);
/// One of the item data files: the first byte picks the file, the rest is its text; then the check
/// of the records against each other.
void ItemData(Input input);
/// A reply body of the account service: the first byte picks the record (wallet link, marketplace
/// link, account), the rest is the body.
void ApiReply(Input input);
/// A request body as the account client cleans it before sending.
void PostData(Input input);
/// A settings.json as the settings store reads and rewrites it, and the same text as the user's
/// config.json over the shipped configuration.
void SettingsFile(Input input);
/// A battle replay file as --replay reads it.
void ReplayFile(Input input);

struct Target {
    /// Also the folder name of its seeds and kept findings under tests/fuzz/.
    const char* name;
    void (*run)(Input);
};

inline constexpr Target kTargets[] = {
    {"save_file", SaveFile},
    {"level_file", LevelFile},
    {"item_data", ItemData},
    {"api_reply", ApiReply},
    {"post_data", PostData},
    {"settings_file", SettingsFile},
    {"replay_file", ReplayFile},
};

/// Runs the target of that name; an unknown name stops the process.
void Run(std::string_view name, Input input);

/// Stops the process when a property that must hold for every input is broken.
inline void Require(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "fuzz property broken: %s\n", property);
    std::abort();
}

inline std::string_view TextOf(Input input) { return {reinterpret_cast<const char*>(input.data()), input.size()}; }

/// Keeps the readers' diagnostic lines off the terminal: a fuzzer runs them millions of times.
void QuietLog();

inline void Run(std::string_view name, Input input) {
    for (const Target& target : kTargets) {
        if (name == target.name) return target.run(input);
    }
    Require(false, "the fuzz executable names a target of kTargets");
}

}  // namespace fuzz
