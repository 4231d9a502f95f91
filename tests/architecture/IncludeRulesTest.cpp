// Keeps the folders of src/ leaning on each other only in the ways allowed-includes.txt explains, and
// keeps the few direction rules no folder pair can express: the enumerations and the bus stand
// alone, data records never reach a screen, and only content/ and main.cpp know every subsystem.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

/// One source file of src/: its path below src/ and the quoted includes it names.
struct SourceFile {
    std::string path;
    std::vector<std::string> includes;
};

struct AllowedPair {
    std::string from, to, reason;
    int line = 0;
};

/// The game's subsystems; a file that reaches all of them knows the whole game.
const std::vector<std::string> kSubsystems = {"battle/flow", "battle/combat", "data", "ui", "online", "monetization"};

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

/// The folder a file below src/ belongs to; the program's top-level file stands for itself. An
/// engine library is a folder right under engine/: what lies deeper (the browser build's side of a
/// library, say) is part of it.
std::string FolderOf(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    if (StartsWith(folder.generic_string(), "engine/")) {
        auto part = folder.begin();
        const fs::path library = *part / *std::next(part);
        return library.generic_string();
    }
    return folder.empty() ? path : folder.generic_string();
}

/// The header's path below src/: a bare name is a neighbour of the including file.
std::string HeaderPath(const std::string& fromPath, const std::string& include) {
    return include.find('/') == std::string::npos ? (fs::path(fromPath).parent_path() / include).generic_string() : include;
}

/// The folder of a header, seen from a file of `from`: a game folder counts any engine folder as
/// "engine", since the engine's own targets keep its inside in order.
std::string TargetFolder(const std::string& from, const std::string& header) {
    const std::string folder = FolderOf(header);
    if (!StartsWith(from, "engine/") && StartsWith(folder, "engine/")) return "engine";
    return folder;
}

/// The game headers a file of the enumerations or the bus may include; none for any other file.
std::set<std::string> OwnHeadersOf(const std::string& path) {
    const std::string stem = fs::path(path).stem().string();
    if (FolderOf(path) != "battle/flow") return {};
    if (stem == "TheEnumManager") return {"battle/flow/TheEnumManager.h"};
    if (stem == "TheEventManager") return {"battle/flow/TheEventManager.h", "battle/flow/TheEnumManager.h"};
    return {};
}

std::vector<SourceFile> ReadTree(const fs::path& root) {
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<SourceFile> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        SourceFile file{fs::relative(entry.path(), root).generic_string(), {}};
        std::ifstream in(entry.path());
        std::smatch match;
        for (std::string line; std::getline(in, line);) {
            if (std::regex_search(line, match, include)) file.includes.push_back(match[1]);
        }
        files.push_back(std::move(file));
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    return files;
}

/// The pairs of the list; a line that is not "from -> to : reason" is reported in errors.
std::vector<AllowedPair> ReadAllowed(std::istream& in, std::vector<std::string>& errors) {
    static const std::regex pair(R"(^(\S+)\s*->\s*(\S+)\s*:\s*(\S.*)$)");
    std::vector<AllowedPair> allowed;
    int number = 0;
    std::smatch match;
    for (std::string line; std::getline(in, line);) {
        ++number;
        line = Trimmed(line);
        if (line.empty() || line[0] == '#') continue;
        if (std::regex_match(line, match, pair)) {
            allowed.push_back({match[1], match[2], match[3], number});
        } else {
            errors.push_back("line " + std::to_string(number) + " is not \"from -> to : reason\": " + line);
        }
    }
    return allowed;
}

/// Every include that breaks a rule, each with the file, the header and the rule it breaks.
std::vector<std::string> Violations(const std::vector<SourceFile>& files, const std::vector<AllowedPair>& allowed,
                                    std::set<std::string>* usedPairs = nullptr) {
    std::set<std::string> permitted;
    for (const auto& pair : allowed) permitted.insert(pair.from + " -> " + pair.to);
    std::vector<std::string> found;
    for (const auto& file : files) {
        const std::string from = FolderOf(file.path);
        const std::set<std::string> ownHeaders = OwnHeadersOf(file.path);
        const bool dataRecord = from == "data" && fs::path(file.path).stem() != "TheDataManager";
        std::set<std::string> reached{from};
        for (const auto& include : file.includes) {
            const std::string header = HeaderPath(file.path, include);
            const std::string to = TargetFolder(from, header);
            reached.insert(to);
            const bool gameHeader = to == "content" || std::count(kSubsystems.begin(), kSubsystems.end(), to) > 0;
            if (!ownHeaders.empty() && gameHeader && !ownHeaders.count(header)) {
                found.push_back(file.path + " includes " + include + ": the enumerations and the event bus include no other game header");
            }
            if (dataRecord && to == "ui") {
                found.push_back(file.path + " includes " + include + ": a data record never includes a screen");
            }
            if (to == from) continue;
            const std::string pair = from + " -> " + to;
            if (permitted.count(pair)) {
                if (usedPairs) usedPairs->insert(pair);
            } else {
                found.push_back(file.path + " includes " + include + ": \"" + pair + "\" is not an allowed pair");
            }
        }
        const bool knowsAll = std::all_of(kSubsystems.begin(), kSubsystems.end(), [&](const auto& s) { return reached.count(s) > 0; });
        if (knowsAll && from != "content" && file.path != "main.cpp") {
            found.push_back(file.path + " knows every subsystem: only content/ and main.cpp may");
        }
    }
    return found;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += "\n  " + line;
    return text;
}

struct RealTree {
    std::vector<SourceFile> files = ReadTree(ARCFALL_SOURCE_DIR "/src");
    std::vector<std::string> listErrors;
    std::vector<AllowedPair> allowed = [this] {
        std::ifstream in(ARCFALL_SOURCE_DIR "/tests/architecture/allowed-includes.txt");
        return ReadAllowed(in, listErrors);
    }();
};

}  // namespace

TEST(IncludeRules, TheSourceTreeKeepsEveryRule) {
    RealTree tree;
    ASSERT_GT(tree.files.size(), 100u) << "src/ was not found at " ARCFALL_SOURCE_DIR;
    EXPECT_TRUE(tree.listErrors.empty()) << Lines(tree.listErrors);
    std::set<std::string> used;
    const auto violations = Violations(tree.files, tree.allowed, &used);
    EXPECT_TRUE(violations.empty()) << "add the pair to tests/architecture/allowed-includes.txt with the call that needs it, "
                                       "or reach the other folder through the bus or a callback:"
                                    << Lines(violations);
    std::vector<std::string> stale;
    for (const auto& pair : tree.allowed) {
        const std::string name = pair.from + " -> " + pair.to;
        if (!used.count(name)) stale.push_back("line " + std::to_string(pair.line) + ": " + name + " is no longer used; remove it");
    }
    EXPECT_TRUE(stale.empty()) << Lines(stale);
}

TEST(IncludeRules, EachRuleCatchesTheIncludeThatBreaksIt) {
    std::vector<std::string> errors;
    std::istringstream list("ui -> data : screens show the record\ncontent -> ui : builds it\nnot a pair\n");
    const auto allowed = ReadAllowed(list, errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("line 3"), std::string::npos);

    struct Case {
        SourceFile file;
        std::string rule;
    };
    const std::vector<Case> cases = {
        {{"data/ThePlayerData.cpp", {"content/Game.h"}}, "\"data -> content\" is not an allowed pair"},
        {{"battle/flow/TheEventManager.h", {"TheLevel.h"}}, "include no other game header"},
        {{"battle/flow/TheEnumManager.cpp", {"battle/flow/TheEventManager.h"}}, "include no other game header"},
        {{"data/WeaponData.cpp", {"ui/Note.h"}}, "a data record never includes a screen"},
        {{"ui/Everything.cpp", {"battle/flow/A.h", "battle/combat/B.h", "data/C.h", "online/D.h", "monetization/E.h"}},
         "knows every subsystem"},
    };
    for (const auto& c : cases) {
        const auto found = Violations({c.file}, allowed);
        const bool named = std::any_of(found.begin(), found.end(), [&](const auto& v) { return v.find(c.rule) != std::string::npos; });
        EXPECT_TRUE(named) << c.file.path << " should break \"" << c.rule << "\"; found:" << Lines(found);
    }
    EXPECT_TRUE(Violations({{"ui/Menu.cpp", {"data/TheDataManager.h", "ui/Note.h", "Local.h"}}}, allowed).empty());
}
