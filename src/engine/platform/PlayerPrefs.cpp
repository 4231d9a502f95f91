/*
 * Holds the settings as one JSON object in a static store and fills it from disk the first time
 * Values() is called. Getters read through Get and setters write through Put, which marks the
 * store changed; Save writes the whole object and clears that mark. State() returns the store
 * without loading it, so code that needs the values has to go through Values(). A scratch sets a
 * copy of the values aside and keeps Save from touching the file until EndScratch puts the copy
 * back.
 */
#include "engine/platform/PlayerPrefs.h"

#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/Paths.h"
#include "engine/platform/SaveProblem.h"

namespace engine {
namespace {

struct Store {
    nlohmann::json values = nlohmann::json::object();
    bool loaded = false;
    // Set by edits and cleared only by a save that reached the disk.
    bool changed = false;
    PlayerPrefs::FileState fileState = PlayerPrefs::FileState::Absent;
    /// Why the file could not be read; while set, nothing is written over it.
    std::string unreadable;
    /// The reason of the last failed save, logged once; empty after a save that worked.
    std::string lastFailure;
    /// Real time of the last failed attempt, for the pacing of retries.
    std::optional<double> failedAt;
    /// The values as they were when a scratch began; none outside one.
    std::optional<nlohmann::json> beforeScratch;
    bool changedBeforeScratch = false;
};

Store& State() {
    static Store store;
    return store;
}

std::string FileName() { return std::filesystem::path(Paths::SettingsFile()).filename().string(); }

// Works from the content already read and leaves the damaged file itself in place. If the copy
// fails, loading still goes on with empty settings.
void KeepDamaged(const std::string& path, const std::string& content, const std::string& why) {
    const std::string aside = path + ".damaged";
    std::string error;
    if (KeepNumberedCopy(aside, content, PlayerPrefs::kDamagedCopiesKept, &error)) {
        Log::Warning("settings file " + path + " is damaged (" + why + "); kept as " + aside + ", starting empty");
    } else {
        Log::Warning("settings file " + path + " is damaged (" + why + ") and could not be kept: " + error);
    }
}

// The values stay an empty object unless parsing succeeds. A missing file is no problem to report:
// the state stays Absent and saving is allowed.
void Load(Store& store) {
    const std::string path = Paths::SettingsFile();
    FileRead file = ReadFile(path);
    if (file.status == ReadStatus::Missing) return;
    if (file.status == ReadStatus::Unreadable) {
        store.fileState = PlayerPrefs::FileState::Unreadable;
        // Besides telling the player, a non-empty text here makes each later Save refuse.
        store.unreadable = FileName() + " cannot be read (" + file.error + ")";
        Log::Error("settings file " + path + " cannot be read (" + file.error + "); the settings start empty and are not saved over it");
        SaveProblem::Report(store.unreadable);
        return;
    }
    std::string error;
    if (auto parsed = ParseJsonObject(file.content, &error)) {
        store.fileState = PlayerPrefs::FileState::Read;
        store.values = std::move(*parsed);
    } else {
        store.fileState = PlayerPrefs::FileState::Damaged;
        KeepDamaged(path, file.content, error);
    }
}

nlohmann::json& Values() {
    Store& store = State();
    if (!store.loaded) {
        // Set before the attempt, so a file that is missing, damaged or unreadable is not read
        // again until Unload.
        store.loaded = true;
        Load(store);
    }
    return store.values;
}

// Counts as a change even when the value is the same. Clearing failedAt lets the next
// SaveIfChanged try at once instead of waiting out the retry pause.
void Put(std::string_view key, nlohmann::json value) {
    Values()[std::string(key)] = std::move(value);
    State().changed = true;
    State().failedAt.reset();
}

// The pointer leads into the live values, so use it before the next change to them.
const nlohmann::json* Get(std::string_view key) {
    const auto& values = Values();
    auto it = values.find(std::string(key));
    return it == values.end() ? nullptr : &*it;
}

// Restarts the retry pause on each failure but logs only a new reason. Returns false so that Save
// can return the call directly.
bool Fail(Store& store, const std::string& reason) {
    store.failedAt = Time::unscaledTimeExact();
    if (reason != store.lastFailure) {
        Log::Error("settings file " + Paths::SettingsFile() + " not saved: " + reason);
        store.lastFailure = reason;
    }
    SaveProblem::Report(reason);
    return false;
}

}  // namespace

// The stored type must match: a value put by SetFloat gives the fallback here, and one put by
// SetInt gives the fallback in GetFloat.
int PlayerPrefs::GetInt(std::string_view key, int fallback) {
    const auto* v = Get(key);
    return v && v->is_number_integer() ? v->get<int>() : fallback;
}

float PlayerPrefs::GetFloat(std::string_view key, float fallback) {
    const auto* v = Get(key);
    return v && v->is_number_float() ? v->get<float>() : fallback;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
    const auto* v = Get(key);
    return v && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

void PlayerPrefs::SetInt(std::string_view key, int value) { Put(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Put(key, double(value)); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

bool PlayerPrefs::HasKey(std::string_view key) { return Get(key) != nullptr; }

// Removing a key that is not there changes nothing and so causes no save.
void PlayerPrefs::DeleteKey(std::string_view key) {
    if (Values().erase(std::string(key)) > 0) {
        State().changed = true;
        State().failedAt.reset();
    }
}

void PlayerPrefs::DeleteAll() {
    Values() = nlohmann::json::object();
    State().changed = true;
    State().failedAt.reset();
}

bool PlayerPrefs::Save() {
    // Reports success so callers see no failure, yet leaves the changed mark standing.
    if (State().beforeScratch) return true;
    // This must come before the check of unreadable: Values() may load the file here, and only
    // loading finds out that it cannot be read.
    const std::string text = WriteJsonObjectLines(Values());
    Store& store = State();
    if (!store.unreadable.empty()) return Fail(store, store.unreadable + ", so it is not saved over");
    std::string error;
    if (!WriteFileAtomically(Paths::SettingsFile(), text, &error)) return Fail(store, FileName() + " cannot be written (" + error + ")");
    // Emptying lastFailure also means the same reason is logged again if it comes back later.
    if (!store.lastFailure.empty()) Log::Info("settings saved again after: " + std::exchange(store.lastFailure, std::string()));
    store.changed = false;
    store.failedAt.reset();
    return true;
}

bool PlayerPrefs::SaveIfChanged() {
    const Store& store = State();
    if (!store.changed) return true;
    // After a failure at 10.0 s, a call at 10.5 s returns false without trying, and one at 11.0 s
    // tries again.
    if (store.failedAt && Time::unscaledTimeExact() - *store.failedAt < kRetrySeconds) return false;
    return Save();
}

// Unsaved changes and an open scratch are dropped too.
void PlayerPrefs::Unload() { State() = Store{}; }

PlayerPrefs::FileState PlayerPrefs::LoadedFileState() {
    // Called only for its loading; before it the state would still read Absent.
    Values();
    return State().fileState;
}

void PlayerPrefs::BeginScratch() {
    Store& store = State();
    // Scratches do not nest: a second begin keeps the first copy, and a single EndScratch ends it.
    if (store.beforeScratch) return;
    store.beforeScratch = Values();
    store.changedBeforeScratch = store.changed;
}

void PlayerPrefs::EndScratch() {
    Store& store = State();
    if (!store.beforeScratch) return;
    store.values = std::move(*store.beforeScratch);
    store.beforeScratch.reset();
    // Edits made before the scratch and not yet saved are still due for saving, while those made
    // during it are gone.
    store.changed = store.changedBeforeScratch;
}

}  // namespace engine
