#pragma once
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/flow/TheEnumManager.h"

/// Bad game data, with the file and the field in the message ("items.json: LIST_WEAPON[3].iBaseDamage:
/// expected an integer from 0 to 100000, found -4").
struct DataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Reads one JSON object of a data file field by field, checking names, types and ranges. Every field
/// asked for is required; Done() refuses fields nobody asked for, so a misspelt name is an error
/// rather than a silent default. Failures throw DataError naming the file and the field.
class CheckedJson {
public:
    /// where names the object for messages: "items.json: LIST_WEAPON[3]", or "items.json:" for a
    /// file's top level.
    CheckedJson(const nlohmann::json& node, std::string where);

    /// Parses a whole file's text; its top level must be an object.
    static nlohmann::json ParseDocument(std::string_view text, const std::string& fileName);

    /// Text; empty text only when allowEmpty.
    std::string Text(std::string_view field, bool allowEmpty = false);
    std::int32_t Int(std::string_view field, std::int32_t lowest, std::int32_t highest);
    float Float(std::string_view field, float lowest, float highest);
    bool Bool(std::string_view field);
    std::vector<std::string> TextList(std::string_view field);
    /// The member named by the field's text.
    template <class E>
    E Enum(std::string_view field) {
        return EnumFrom<E>(Get(field), Where(field));
    }
    template <class E>
    std::vector<E> EnumList(std::string_view field) {
        std::vector<E> values;
        const nlohmann::json& list = Array(field);
        for (std::size_t i = 0; i < list.size(); ++i) values.push_back(EnumFrom<E>(list[i], Where(field) + "[" + std::to_string(i) + "]"));
        return values;
    }
    /// The objects of an array field, each ready to be read.
    std::vector<CheckedJson> Objects(std::string_view field);
    CheckedJson Object(std::string_view field);
    /// Refuses every field that was not read.
    void Done() const;

    /// The message prefix of a field: "items.json: LIST_WEAPON[3].iBaseDamage".
    std::string Where(std::string_view field) const;
    [[noreturn]] void Fail(std::string_view field, const std::string& problem) const;

private:
    const nlohmann::json& Get(std::string_view field);
    const nlohmann::json& Array(std::string_view field);
    static std::string Found(const nlohmann::json& value);

    template <class E>
    static E EnumFrom(const nlohmann::json& value, const std::string& where) {
        if (value.is_string()) {
            if (const auto member = TheEnumManager::FromName<E>(value.get<std::string>())) return *member;
        }
        throw DataError(where + ": expected the name of a " + std::string(TheEnumManager::InfoOf<E>().typeName) + " member, found " +
                        Found(value));
    }

    const nlohmann::json* m_node;
    std::string m_where;
    std::set<std::string, std::less<>> m_read;
};
