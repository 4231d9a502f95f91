#include "engine/platform/PlayerPrefs.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {

struct Store {
    nlohmann::json values = nlohmann::json::object();
    bool loaded = false;
    bool changed = false;
    /// The values as they were when a scratch began; none outside one.
    std::optional<nlohmann::json> beforeScratch;
    bool changedBeforeScratch = false;
};

Store& State() {
    static Store store;
    return store;
}

void KeepDamaged(const std::string& path, const std::string& why) {
    const std::string aside = path + ".damaged";
    std::string error;
    if (CopyFileReplacing(path, aside, &error)) {
        Log::Warning("settings file " + path + " is damaged (" + why + "); kept as " + aside + ", starting empty");
    } else {
        Log::Warning("settings file " + path + " is damaged (" + why + ") and could not be kept: " + error);
    }
}

nlohmann::json& Values() {
    Store& store = State();
    if (store.loaded) return store.values;
    store.loaded = true;
    store.values = nlohmann::json::object();
    const std::string path = Paths::SettingsFile();
    const auto text = ReadWholeFile(path);
    if (!text) return store.values;
    try {
        auto parsed = nlohmann::json::parse(*text);
        if (!parsed.is_object()) {
            KeepDamaged(path, "not a JSON object");
        } else {
            store.values = std::move(parsed);
        }
    } catch (const nlohmann::json::exception& e) {
        KeepDamaged(path, e.what());
    }
    return store.values;
}

void Put(std::string_view key, nlohmann::json value) {
    Values()[std::string(key)] = std::move(value);
    State().changed = true;
}

const nlohmann::json* Get(std::string_view key) {
    const auto& values = Values();
    auto it = values.find(std::string(key));
    return it == values.end() ? nullptr : &*it;
}

}  // namespace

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

void PlayerPrefs::DeleteKey(std::string_view key) {
    if (Values().erase(std::string(key)) > 0) State().changed = true;
}

void PlayerPrefs::DeleteAll() {
    Values() = nlohmann::json::object();
    State().changed = true;
}

bool PlayerPrefs::Save() {
    if (State().beforeScratch) return true;
    const std::string path = Paths::SettingsFile();
    std::string error;
    if (!WriteFileAtomically(path, Values().dump(2) + "\n", &error)) {
        Log::Error("settings not saved: " + error);
        return false;
    }
    State().changed = false;
    return true;
}

bool PlayerPrefs::SaveIfChanged() { return State().changed ? Save() : true; }

void PlayerPrefs::Unload() { State() = Store{}; }

void PlayerPrefs::BeginScratch() {
    Store& store = State();
    if (store.beforeScratch) return;
    store.beforeScratch = Values();
    store.changedBeforeScratch = store.changed;
}

void PlayerPrefs::EndScratch() {
    Store& store = State();
    if (!store.beforeScratch) return;
    store.values = std::move(*store.beforeScratch);
    store.beforeScratch.reset();
    store.changed = store.changedBeforeScratch;
}

}  // namespace engine
