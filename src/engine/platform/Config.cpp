/*
 * Holds all settings in one JSON object that lives as long as the process. Load fills it from the
 * files, Override writes single values over it, and the getters look keys up through Find,
 * returning the fallback when a value is missing or of an unusable kind. Load empties the object
 * first, so overrides must come after it to last.
 */
#include "engine/platform/Config.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"
#include "engine/platform/JsonText.h"

namespace engine {
namespace {

nlohmann::json& Values() {
    static nlohmann::json values = nlohmann::json::object();
    return values;
}

/// Missing files are the caller's to judge; a file that exists must read and parse whole.
bool ReadObject(const std::string& path, nlohmann::json& out, std::string* error) {
    const FileRead file = ReadFile(path);
    // A missing file fails here too, which is why Load tests that the overlay exists before
    // calling.
    if (file.status != ReadStatus::Read) {
        if (error) *error = path + ": cannot be read" + (file.error.empty() ? "" : " (" + file.error + ")");
        return false;
    }
    std::string problem;
    auto parsed = ParseJsonObject(file.content, &problem);
    if (!parsed) {
        if (error) *error = path + ": " + problem;
        return false;
    }
    out = std::move(*parsed);
    return true;
}

// The pointer leads into the shared object, so use it before the next Load, Override or Clear.
const nlohmann::json* Find(std::string_view key) {
    auto& values = Values();
    auto it = values.find(std::string(key));
    return it == values.end() ? nullptr : &*it;
}

}  // namespace

bool Config::Load(const std::string& shippedFile, const std::string& overlayFile, std::string* error) {
    Clear();
    nlohmann::json shipped;
    if (!ReadObject(shippedFile, shipped, error)) return false;
    if (!overlayFile.empty() && FileExists(overlayFile)) {
        nlohmann::json overlay;
        if (!ReadObject(overlayFile, overlay, error)) return false;
        // Merges top-level keys only: {"a":{"x":1,"y":2}} overlaid with {"a":{"x":5}} leaves a as
        // {"x":5}, without y.
        shipped.update(overlay);
    }
    // Stored only after both files have parsed, so a bad overlay leaves the configuration empty
    // rather than half filled.
    Values() = std::move(shipped);
    return true;
}

void Config::Override(std::string_view key, std::string_view value) { Values()[std::string(key)] = std::string(value); }

bool Config::Has(std::string_view key) { return Find(key) != nullptr; }

std::string Config::GetString(std::string_view key, std::string_view fallback) {
    const auto* v = Find(key);
    if (!v) return std::string(fallback);
    // Other kinds come back as their JSON text: 3 gives "3", true gives "true".
    return v->is_string() ? v->get<std::string>() : v->dump();
}

namespace {
/// A number, or a string that holds one (values from the command line arrive as text).
template <class T, class Parse>
T GetNumber(std::string_view key, T fallback, Parse parse) {
    const auto* v = Find(key);
    // The number is converted to T, so 2.7 read as an int gives 2.
    if (v && v->is_number()) return v->get<T>();
    if (v && v->is_string()) {
        try {
            // stoi and stof throw on text with no leading number or one out of range, which ends
            // in the fallback; trailing text is ignored, so "12px" gives 12.
            return parse(v->get<std::string>());
        } catch (const std::exception&) {
        }
    }
    return fallback;
}
}  // namespace

int Config::GetInt(std::string_view key, int fallback) {
    return GetNumber<int>(key, fallback, [](const std::string& s) { return std::stoi(s); });
}

float Config::GetFloat(std::string_view key, float fallback) {
    return GetNumber<float>(key, fallback, [](const std::string& s) { return std::stof(s); });
}

bool Config::GetBool(std::string_view key, bool fallback) {
    const auto* v = Find(key);
    if (v && v->is_boolean()) return v->get<bool>();
    if (v && v->is_string()) {
        const auto s = v->get<std::string>();
        // Exact lower-case matches only; "True" or a JSON number 1 falls through to the fallback.
        if (s == "true" || s == "1" || s == "on") return true;
        if (s == "false" || s == "0" || s == "off") return false;
    }
    return fallback;
}

void Config::Clear() { Values() = nlohmann::json::object(); }

}  // namespace engine
