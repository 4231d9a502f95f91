#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

/// Deepest nesting of objects and arrays taken from a file. The game's own files stay far below it;
/// the limit keeps the writer, which recurses once per level, and a rewrite's indentation bounded.
inline constexpr int kMaxJsonDepth = 64;

/// Parses JSON read from disk or from a stored setting. None, with error saying what is wrong, when
/// the text is not JSON or nests deeper than kMaxJsonDepth.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error);
/// ParseJson for a file whose top level must be an object.
std::optional<nlohmann::json> ParseJsonObject(std::string_view text, std::string* error);

/// An object as one member per line with each value written compactly: readable for the flat
/// settings files, and never much longer than the text the values were read from, however they nest.
std::string WriteJsonObjectLines(const nlohmann::json& object);

}  // namespace engine
