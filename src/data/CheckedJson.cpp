/*
 * Implements strict reading of a JSON object. The typed readers go through Get, which insists on
 * the field and notes its name in m_read, then check the value's type and limits before returning
 * it. Done compares those notes with the object's real fields, so it belongs after the last read.
 * Nested objects get readers with their own notes and need their own Done. Readers only point into
 * the parsed document, which must outlive them.
 */
#include "data/CheckedJson.h"

#include "engine/platform/JsonText.h"

CheckedJson::CheckedJson(const nlohmann::json& node, std::string where) : m_node(&node), m_where(std::move(where)) {
    if (!node.is_object()) throw DataError(m_where + ": expected an object, found " + Found(node));
}

// Both failures carry just the file name, since no field is known yet. The caller owns the result
// and must keep it while readers use it.
nlohmann::json CheckedJson::ParseDocument(std::string_view text, const std::string& fileName) {
    std::string error;
    auto document = engine::ParseJson(text, &error);
    if (!document) throw DataError(fileName + ": not valid JSON: " + error);
    if (!document->is_object()) throw DataError(fileName + ": the top level must be an object");
    return std::move(*document);
}

std::string CheckedJson::Where(std::string_view field) const {
    // A file's top level is named "items.json:", so its fields read "items.json: LIST_WEAPON".
    const bool topLevel = !m_where.empty() && m_where.back() == ':';
    // A nested name such as "items.json: LIST_WEAPON[3]" ends in a bracket, so its field is joined
    // with a dot.
    return m_where + (topLevel ? " " : ".") + std::string(field);
}

void CheckedJson::Fail(std::string_view field, const std::string& problem) const { throw DataError(Where(field) + ": " + problem); }

std::string CheckedJson::Found(const nlohmann::json& value) {
    std::string text = value.dump();
    // Keeps a quoted value to 60 characters: 61 become the first 57 plus three dots.
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return text;
}

const nlohmann::json& CheckedJson::Get(std::string_view field) {
    const auto it = m_node->find(std::string(field));
    if (it == m_node->end()) Fail(field, "missing");
    m_read.emplace(field);
    return *it;
}

const nlohmann::json& CheckedJson::Array(std::string_view field) {
    const nlohmann::json& value = Get(field);
    if (!value.is_array()) Fail(field, "expected a list, found " + Found(value));
    return value;
}

std::string CheckedJson::Text(std::string_view field, bool allowEmpty) {
    const nlohmann::json& value = Get(field);
    if (!value.is_string()) Fail(field, "expected text, found " + Found(value));
    std::string text = value.get<std::string>();
    if (text.empty() && !allowEmpty) Fail(field, "must not be empty");
    return text;
}

std::int32_t CheckedJson::Int(std::string_view field, std::int32_t lowest, std::int32_t highest) {
    const nlohmann::json& value = Get(field);
    const std::string range = "an integer from " + std::to_string(lowest) + " to " + std::to_string(highest);
    // A number written as 5.0 is a float to the parser and is refused here.
    if (!value.is_number_integer()) Fail(field, "expected " + range + ", found " + Found(value));
    // Unsigned JSON numbers above the signed range are out of range as well.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(highest)) {
        Fail(field, "expected " + range + ", found " + Found(value));
    }
    // Comes after the unsigned test, because 18446744073709551615 would turn into -1 here and
    // could pass a range that reaches below zero.
    const auto number = value.get<std::int64_t>();
    if (number < lowest || number > highest) Fail(field, "expected " + range + ", found " + Found(value));
    return std::int32_t(number);
}

float CheckedJson::Float(std::string_view field, float lowest, float highest) {
    const nlohmann::json& value = Get(field);
    // The 0 for a non-number is never returned, as the next test fails on the type. Negating the
    // "inside the range" test also refuses NaN, for which both comparisons are false.
    const float number = value.is_number() ? value.get<float>() : 0.0f;
    if (!value.is_number() || !(number >= lowest && number <= highest)) {
        Fail(field, "expected a number from " + Found(lowest) + " to " + Found(highest) + ", found " + Found(value));
    }
    return number;
}

bool CheckedJson::Bool(std::string_view field) {
    const nlohmann::json& value = Get(field);
    if (!value.is_boolean()) Fail(field, "expected true or false, found " + Found(value));
    return value.get<bool>();
}

// An empty list is accepted; callers that need entries must check for them.
std::vector<std::string> CheckedJson::TextList(std::string_view field) {
    const nlohmann::json& list = Array(field);
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string() || list[i].get<std::string>().empty()) {
            throw DataError(Where(field) + "[" + std::to_string(i) + "]: expected non-empty text, found " + Found(list[i]));
        }
        texts.push_back(list[i].get<std::string>());
    }
    return texts;
}

std::vector<CheckedJson> CheckedJson::Objects(std::string_view field) {
    const nlohmann::json& list = Array(field);
    std::vector<CheckedJson> objects;
    // An entry that is not an object makes the constructor throw with its index, so one bad entry
    // fails the whole list.
    for (std::size_t i = 0; i < list.size(); ++i) objects.emplace_back(list[i], Where(field) + "[" + std::to_string(i) + "]");
    return objects;
}

CheckedJson CheckedJson::Object(std::string_view field) { return CheckedJson(Get(field), Where(field)); }

void CheckedJson::Done() const {
    for (const auto& [name, value] : m_node->items()) {
        if (m_read.find(name) == m_read.end()) throw DataError(Where(name) + ": unknown field");
    }
}
