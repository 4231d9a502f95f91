/*
 * Converts the player record to XML text and back by walking one table, kElements, in both
 * directions. Writing runs through the table and lets each row append its element; reading runs
 * through the document's elements and hands each to the row of the same name. A value that cannot
 * be converted throws Unreadable, which ToXml and FromXml catch and turn into an empty result with
 * a message. Reading fills a local record, so a failure part way leaves the caller with no
 * half-read one.
 */
#include "data/PlayerDataSerializer.h"

#include <pugixml.hpp>

#include <array>
#include <charconv>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace {

using E = TheEnumManager;
using Record = ThePlayerData;

constexpr const char* kRoot = "ThePlayerData";

/// Why a document cannot be read; caught at the edge of FromXml.
struct Unreadable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// How one ownership list is written: its element, its entries' element and their key's element.
template <class Entry, class Key>
struct OwnershipList {
    const char* listName;
    const char* entryName;
    const char* keyName;
    std::optional<std::vector<Entry>> Record::*list;
    Key Entry::*key;
};

constexpr OwnershipList<Record::WeaponActived, E::WEAPON> kWeapons{"LIST_WEAPON_ACTIVED", "WeaponActived", "_weapon",
                                                                   &Record::LIST_WEAPON_ACTIVED, &Record::WeaponActived::_weapon};
constexpr OwnershipList<Record::ShieldActived, E::SHIELD> kShields{"LIST_SHIELD_ACTIVED", "ShieldActived", "_shield",
                                                                   &Record::LIST_SHIELD_ACTIVED, &Record::ShieldActived::_shield};
constexpr OwnershipList<Record::HatActived, E::HAT> kHats{"LIST_HAT_ACTIVED", "HatActived", "_hat", &Record::LIST_HAT_ACTIVED,
                                                          &Record::HatActived::_hat};
constexpr OwnershipList<Record::ArmorActived, E::ARMOR> kArmours{"LIST_ARMOR_ACTIVED", "ArmorActived", "_armor",
                                                                 &Record::LIST_ARMOR_ACTIVED, &Record::ArmorActived::_armor};

// Collects the text that pugixml saves. One document can arrive in several chunks, so each is
// appended rather than assigned.
class StringWriter : public pugi::xml_writer {
public:
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

// ---- writing

void WriteText(pugi::xml_node parent, const char* name, std::string_view value) {
    // The std::string copy supplies the terminating null that set_value needs and a string_view
    // does not promise.
    parent.append_child(name).append_child(pugi::node_pcdata).set_value(std::string(value).c_str());
}

void WriteInt(pugi::xml_node parent, const char* name, std::int32_t value) { parent.append_child(name).text().set(value); }

void WriteBool(pugi::xml_node parent, const char* name, bool value) { WriteText(parent, name, value ? "true" : "false"); }

template <class Enum>
void WriteEnum(pugi::xml_node parent, const char* name, Enum value) {
    // Looked up before anything is appended. A number that names no member gives empty text and
    // ends the whole write, since the reader could not turn such an element back into a value.
    const std::string_view text = E::ToName(value);
    if (text.empty()) {
        throw Unreadable(std::string(name) + " holds " + std::to_string(std::int32_t(value)) + ", which names no " +
                         std::string(E::InfoOf<Enum>().typeName) + " member");
    }
    WriteText(parent, name, text);
}

template <class Entry, class Key>
void WriteOwnership(pugi::xml_node root, const Record& record, const OwnershipList<Entry, Key>& kind) {
    const auto& list = record.*kind.list;
    // Keeps an absent list apart from an empty one: an empty list still writes its element, and
    // ReadOwnership creates an empty list from that.
    if (!list) return;
    pugi::xml_node listNode = root.append_child(kind.listName);
    for (const Entry& entry : *list) {
        pugi::xml_node entryNode = listNode.append_child(kind.entryName);
        WriteEnum(entryNode, kind.keyName, entry.*kind.key);
        WriteBool(entryNode, "IsActived", entry.IsActived);
    }
}

// ---- reading

std::string PathOf(pugi::xml_node node) {
    // Climbs from the node to the root element and puts each parent's name in front, so a bad coin
    // value is reported as ThePlayerData/iCoin.
    std::string path = node.name();
    for (pugi::xml_node p = node.parent(); p && p.type() == pugi::node_element; p = p.parent()) path = std::string(p.name()) + "/" + path;
    return path;
}

// Quotes the text as it stands in the document. Being noreturn, it can end a reader that has no
// value to return.
[[noreturn]] void Refuse(pugi::xml_node node, std::string_view text, const std::string& expected) {
    throw Unreadable(PathOf(node) + ": \"" + std::string(text) + "\" is not " + expected);
}

// The view points into the document's own text, so it must not outlive the document. Text made
// only of white space gives an empty view.
std::string_view TrimmedText(pugi::xml_node node) {
    std::string_view text = node.child_value();
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::int32_t ReadInt(pugi::xml_node node) {
    std::string_view number = TrimmedText(node);
    // A leading '+' is allowed, as the platform's integer reader allows it; "+-1" is not.
    if (number.size() > 1 && number.front() == '+' && number[1] != '-') number.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars stops at the first character it cannot use without calling that an error, so the
    // end check is what refuses "12x". A value such as 2147483648 is refused through the error
    // code instead.
    if (number.empty() || error != std::errc() || end != number.data() + number.size()) {
        Refuse(node, node.child_value(), "a 32-bit decimal integer");
    }
    return value;
}

bool ReadBool(pugi::xml_node node) {
    const std::string_view text = TrimmedText(node);
    // The digits are accepted although WriteBool writes only the words. The match is exact, so
    // "True" is refused.
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    Refuse(node, node.child_value(), "\"true\" or \"false\"");
}

template <class Enum>
Enum ReadEnum(pugi::xml_node node) {
    if (const auto value = E::FromName<Enum>(node.child_value())) return *value;
    Refuse(node, node.child_value(), "the name of a " + std::string(E::InfoOf<Enum>().typeName) + " member");
}

template <class Entry, class Key>
void ReadOwnership(pugi::xml_node listNode, Record& record, const OwnershipList<Entry, Key>& kind) {
    // A list element creates the list, and entries add to it, as the record's own list would grow.
    auto& list = record.*kind.list;
    if (!list) list.emplace();
    for (pugi::xml_node entryNode : listNode.children(kind.entryName)) {
        // Starts from the entry's defaults: a field the document leaves out keeps its default, and
        // a field with another name is passed over.
        Entry entry;
        for (pugi::xml_node field : entryNode.children()) {
            const std::string_view name = field.name();
            if (name == kind.keyName) entry.*kind.key = ReadEnum<Key>(field);
            if (name == "IsActived") entry.IsActived = ReadBool(field);
        }
        list->push_back(entry);
    }
}

// Appends without clearing the list or looking for duplicates, so two entries for the same support
// both end up in it, in document order.
void ReadSupports(pugi::xml_node listNode, std::vector<Record::Support>& list) {
    for (pugi::xml_node entryNode : listNode.children("Support")) {
        Record::Support entry;
        for (pugi::xml_node field : entryNode.children()) {
            const std::string_view name = field.name();
            if (name == "_support") entry._support = ReadEnum<E::SUPPORT>(field);
            if (name == "iValue") entry.iValue = ReadInt(field);
        }
        list.push_back(entry);
    }
}

// Text, comments and declarations are children too, so they are left out of the count.
int ElementCount(pugi::xml_node parent) {
    int count = 0;
    for (pugi::xml_node child : parent.children()) count += child.type() == pugi::node_element ? 1 : 0;
    return count;
}

/// One element of the save file: how it is read into the record and written out of it. The reader
/// and the writer both walk kElements, so an element cannot be written without being read back.
struct Element {
    const char* name;
    // Plain function pointers: the lambdas below capture nothing and so convert to them, which
    // lets the table be a compile-time constant.
    void (*read)(Record&, pugi::xml_node element);
    // The name is passed in at the call because a lambda without captures cannot remember the one
    // its builder was given.
    void (*write)(const Record&, pugi::xml_node root, const char* name);
};

// Field is a pointer to member given as a template argument, so both lambdas can use it without
// capturing it. One builder thus serves every integer field of the record, and the reader and
// writer of a row cannot refer to different fields.
template <auto Field>
constexpr Element IntElement(const char* name) {
    return {name, [](Record& r, pugi::xml_node n) { r.*Field = ReadInt(n); },
            [](const Record& r, pugi::xml_node root, const char* as) { WriteInt(root, as, r.*Field); }};
}

template <auto Field>
constexpr Element BoolElement(const char* name) {
    return {name, [](Record& r, pugi::xml_node n) { r.*Field = ReadBool(n); },
            [](const Record& r, pugi::xml_node root, const char* as) { WriteBool(root, as, r.*Field); }};
}

template <auto Field>
constexpr Element EnumElement(const char* name) {
    using Enum = std::remove_cvref_t<decltype(std::declval<Record&>().*Field)>;
    // The enumeration is deduced from the field itself, so a name is looked up only among the
    // members of that field's type.
    return {name, [](Record& r, pugi::xml_node n) { r.*Field = ReadEnum<Enum>(n); },
            [](const Record& r, pugi::xml_node root, const char* as) { WriteEnum(root, as, r.*Field); }};
}

// Takes the whole list description as a template argument, for the same reason as Field above. The
// element's name comes from that description, so the writer ignores the name it is passed.
template <const auto& Kind>
constexpr Element OwnershipElement() {
    return {Kind.listName, [](Record& r, pugi::xml_node n) { ReadOwnership(n, r, Kind); },
            [](const Record& r, pugi::xml_node root, const char*) { WriteOwnership(root, r, Kind); }};
}

void WriteSupports(const Record& r, pugi::xml_node root, const char* name) {
    pugi::xml_node supports = root.append_child(name);
    for (const Record::Support& entry : r.LIST_SUPPORT) {
        pugi::xml_node node = supports.append_child("Support");
        WriteEnum(node, "_support", entry._support);
        WriteInt(node, "iValue", entry.iValue);
    }
}

// The save file's elements, in the order they are written.
constexpr std::array<Element, 22> kElements{{
    EnumElement<&Record::eGAME_MODE>("eGAME_MODE"),
    BoolElement<&Record::bFirstGame>("bFirstGame"),
    IntElement<&Record::iCampaint_CurrentLevel>("iCampaint_CurrentLevel"),
    IntElement<&Record::iNightmare_CurrentLevel>("iNightmare_CurrentLevel"),
    IntElement<&Record::iCampaint_HighScore>("iCampaint_HighScore"),
    IntElement<&Record::iNightmare_HighScore>("iNightmare_HighScore"),
    IntElement<&Record::iCoin>("iCoin"),
    OwnershipElement<kWeapons>(),
    OwnershipElement<kShields>(),
    OwnershipElement<kHats>(),
    OwnershipElement<kArmours>(),
    EnumElement<&Record::WEAPON_IN_USE>("WEAPON_IN_USE"),
    EnumElement<&Record::SHIELD_IN_USE>("SHIELD_IN_USE"),
    EnumElement<&Record::HAT_N_USE>("HAT_N_USE"),
    EnumElement<&Record::CURRENT_ARMOR>("CURRENT_ARMOR"),
    {"LIST_SUPPORT", [](Record& r, pugi::xml_node n) { ReadSupports(n, r.LIST_SUPPORT); }, WriteSupports},
    IntElement<&Record::iCurrentDay>("iCurrentDay"),
    IntElement<&Record::iCheckInDay>("iCheckInDay"),
    IntElement<&Record::iCheckInMonth>("iCheckInMonth"),
    IntElement<&Record::iCheckInYear>("iCheckInYear"),
    {"HIGH_SCORE", [](Record& r, pugi::xml_node n) { r.SetHIGH_SCORE(ReadInt(n)); },
     [](const Record& r, pugi::xml_node root, const char* as) { WriteInt(root, as, r.HIGH_SCORE()); }},
    {"CURRENT_LEVEL", [](Record& r, pugi::xml_node n) { r.SetCURRENT_LEVEL(ReadInt(n)); },
     [](const Record& r, pugi::xml_node root, const char* as) { WriteInt(root, as, r.CURRENT_LEVEL()); }},
}};

// Table order becomes document order. HIGH_SCORE and CURRENT_LEVEL stand last, so when a file
// written here is read back, their setters run on a record whose other fields are already filled;
// moving those rows would change that.
void WriteRecord(const Record& r, pugi::xml_node root) {
    for (const Element& element : kElements) element.write(r, root, element.name);
}

}  // namespace

std::optional<std::string> PlayerDataSerializer::ToXml(const ThePlayerData& record, std::string* error) {
    pugi::xml_document document;
    // Added by hand to state the encoding; pugixml then leaves out the declaration it would
    // otherwise write itself.
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = document.append_child(kRoot);
    root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    root.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
    try {
        // A bad enumeration value leaves the walk by exception, and the half-built document is
        // dropped, so no partial text gets out.
        WriteRecord(record, root);
    } catch (const Unreadable& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
    StringWriter writer;
    document.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
    // A member of a local object is not moved automatically on return; without std::move the whole
    // text would be copied.
    return std::move(writer.text);
}

std::optional<ThePlayerData> PlayerDataSerializer::FromXml(std::string_view text, std::string* error) {
    pugi::xml_document document;
    // load_buffer parses a private copy, so the caller's text is left unchanged and need not
    // outlive this call.
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    try {
        // Thrown inside the try block so that a parse failure takes the same way out as a bad
        // field.
        if (!parsed) throw Unreadable(std::string("not XML: ") + parsed.description() + " at byte " + std::to_string(parsed.offset));
        const pugi::xml_node root = document.document_element();
        // pugixml accepts several top-level elements and document_element gives the first, so the
        // name alone would let a second root pass; the count refuses it.
        if (std::string_view(root.name()) != kRoot || ElementCount(document) != 1) {
            throw Unreadable("the document is not one <" + std::string(kRoot) + "> element");
        }
        // A field whose element is absent keeps the value of a fresh record, so a document lacking
        // some elements still loads.
        ThePlayerData record;
        for (pugi::xml_node element : root.children()) {
            if (element.type() != pugi::node_element) continue;
            for (const Element& rule : kElements) {
                // The table's names are distinct, so at most one row matches. An element that
                // occurs twice is read twice: for a plain field the later value wins, while a list
                // receives the entries of both.
                if (std::string_view(rule.name) == element.name()) rule.read(record, element);
            }
        }
        return record;
    } catch (const Unreadable& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}
