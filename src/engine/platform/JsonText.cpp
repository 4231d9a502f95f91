/*
 * Parses JSON text under a depth limit and writes an object back one member per line. Failures of
 * parsing come back as an empty optional with the reason in error, which may be null.
 */
#include "engine/platform/JsonText.h"

namespace engine {
namespace {

// A type of its own, so the guard's stop is told apart from the library's exceptions.
struct TooDeep {};

}  // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error) {
    // Refused while parsing, before a deep document is ever built: the depth given is the number of
    // containers already open around the one that starts.
    const nlohmann::json::parser_callback_t depthGuard = [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        const bool opens = event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start;
        // The outermost container starts at depth 0, so 64 nested lists start at depths 0 to 63
        // and pass; the 65th starts at 64 and throws.
        if (opens && depth >= kMaxJsonDepth) throw TooDeep{};
        return true;
    };
    try {
        return nlohmann::json::parse(text, depthGuard);
    } catch (const TooDeep&) {
        if (error) *error = "objects and lists nest deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = e.what();
    }
    return std::nullopt;
}

std::optional<nlohmann::json> ParseJsonObject(std::string_view text, std::string* error) {
    auto document = ParseJson(text, error);
    // After a failed parse, error already holds the reason and is left alone.
    if (document && !document->is_object()) {
        if (error) *error = "the top level must be an object";
        return std::nullopt;
    }
    return document;
}

std::string WriteJsonObjectLines(const nlohmann::json& object) {
    std::string text = "{";
    const char* separator = "\n";
    for (const auto& [key, value] : object.items()) {
        text += separator;
        // Going through a json value quotes the key and escapes it.
        text += "  " + nlohmann::json(key).dump() + ": " + value.dump();
        separator = ",\n";
    }
    // An empty object gives "{}" on one line, since no member has started a new one.
    text += object.empty() ? "}\n" : "\n}\n";
    return text;
}

}  // namespace engine
