#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "data/ThePlayerData.h"

/// The XML form of the player record, as the save file holds it: a UTF-8 declaration, an indented
/// root <ThePlayerData> with the two XML Schema namespace declarations, and one child element per
/// field in field order, then HIGH_SCORE and CURRENT_LEVEL. Enumerations are written by member name.
/// Absent ownership lists write no element; an empty support list writes an empty element.
class PlayerDataSerializer {
public:
    /// The document text; none (error says which field) if an enumeration field holds a value that
    /// names no member.
    static std::optional<std::string> ToXml(const ThePlayerData& record, std::string* error = nullptr);
    /// A fresh record with the document's elements applied in document order (HIGH_SCORE and
    /// CURRENT_LEVEL through their setters); unknown elements are skipped. None (error names the
    /// element) when the text is not XML, the root is not ThePlayerData, a number is malformed or an
    /// enumeration text names no member.
    static std::optional<ThePlayerData> FromXml(std::string_view text, std::string* error = nullptr);
};
