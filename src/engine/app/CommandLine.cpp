/*
 * Turns argv, or the query of a page address, into ProgramOptions through one table of flags,
 * whose entries hold a name, the help text and a function that checks and stores the value. A
 * query is first rewritten as arguments, so its values pass the same checks as typed ones once
 * ParseCommandLine reads them. The built-in table is built once, and each public call joins the
 * game's flags to a copy of it, so the calls of one run need the same gameFlags to agree.
 */
#include "engine/app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <functional>
#include <sstream>
#include <string_view>

namespace engine {
namespace {

/// Sets an option from the flag's value; returns false when the value is not acceptable.
using Apply = std::function<bool(ProgramOptions&, std::string_view value)>;

struct Flag {
    std::string name;
    std::string valueName;  // empty for a flag without a value
    std::string help;
    Apply apply;
};

/// A game flag as the parser sees it: its value goes to ProgramOptions::game.
Flag FromGameFlag(const GameFlag& flag) {
    // The lambda holds its own copy of the flag, so the entry does not depend on the caller's
    // vector staying alive.
    return {"--" + flag.name, flag.valueName, flag.help, [flag](ProgramOptions& o, std::string_view v) {
                // A flag that takes a value but has no accepts function refuses every value. One
                // without a value skips the test and is stored as an empty string, so its presence
                // in the map is what counts.
                if (!flag.valueName.empty() && (!flag.accepts || !flag.accepts(v))) return false;
                o.game[flag.name] = std::string(v);
                return true;
            }};
}

std::vector<Flag> AllFlags(const std::vector<GameFlag>& gameFlags);

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be used up: "12x" stops at the x and is refused, as is a number too
    // large for T. from_chars takes no leading space or plus sign, and no minus for an unsigned T,
    // so "--seed -1" fails here.
    return ec == std::errc() && end == text.data() + text.size();
}

// Empty parts are dropped: "a,,b," gives a and b, and commas alone give an empty list, which --log
// refuses.
std::vector<std::string> SplitCommas(std::string_view text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        const auto part = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (!part.empty()) parts.emplace_back(part);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return parts;
}

const std::vector<Flag>& Flags() {
    static const std::vector<Flag> flags = {
        {"--help", "", "show this help and exit",
         [](ProgramOptions& o, std::string_view) { return o.help = true; }},
        {"--version", "", "print the version and exit",
         [](ProgramOptions& o, std::string_view) { return o.version = true; }},
        {"--headless", "", "run without a window or sound, in fixed 1/60 s frames as fast as possible",
         [](ProgramOptions& o, std::string_view) { return o.headless = true; }},
        {"--frames", "N", "stop after N frames (N >= 1)",
         [](ProgramOptions& o, std::string_view v) {
             std::int64_t n = 0;
             if (!ParseNumber(v, n) || n < 1) return false;
             o.frames = n;
             return true;
         }},
        {"--data-dir", "DIR", "keep the save file, settings and log in DIR",
         [](ProgramOptions& o, std::string_view v) {
             if (v.empty()) return false;
             o.dataDir = std::string(v);
             return true;
         }},
        {"--seed", "N", "seed the random generator with N (0 or more) for a repeatable run",
         [](ProgramOptions& o, std::string_view v) {
             std::uint64_t n = 0;
             if (!ParseNumber(v, n)) return false;
             o.seed = n;
             return true;
         }},
        {"--screenshot", "FILE.png", "write the last frame's picture to FILE.png (also with --headless)",
         [](ProgramOptions& o, std::string_view v) {
             if (v.empty()) return false;
             o.screenshot = std::string(v);
             return true;
         }},
        {"--scene", "NAME", "open this scene first (Menu or Gameplay)",
         [](ProgramOptions& o, std::string_view v) {
             if (v.empty()) return false;
             o.scene = std::string(v);
             return true;
         }},
        {"--log", "CHANNELS", "switch on debug log channels, comma-separated",
         [](ProgramOptions& o, std::string_view v) {
             auto channels = SplitCommas(v);
             if (channels.empty()) return false;
             // Appended, so repeated --log flags add up, while repeating another built-in flag
             // with a value replaces the earlier one.
             o.logChannels.insert(o.logChannels.end(), channels.begin(), channels.end());
             return true;
         }},
        {"--verbose", "", "echo every log line to standard error as well as to the log file",
         [](ProgramOptions& o, std::string_view) { return o.verbose = true; }},
    };
    return flags;
}

std::vector<Flag> AllFlags(const std::vector<GameFlag>& gameFlags) {
    std::vector<Flag> all = Flags();
    for (const GameFlag& flag : gameFlags) all.push_back(FromGameFlag(flag));
    return all;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// The text of a URL-encoded query part ("+" is a space), or nothing when an escape is broken.
std::optional<std::string> UrlDecoded(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] != '%') {
            out += text[i];
        } else if (i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            // For "%2C" this is 2 * 16 + 12 = 44, the comma. The digits were tested first because
            // HexDigit's -1 would spoil the sum.
            out += char(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

}  // namespace

bool ArgumentsFromQuery(std::string_view query, std::vector<std::string>& arguments, std::string& error,
                        const std::vector<GameFlag>& gameFlags) {
    const std::vector<Flag> flags = AllFlags(gameFlags);
    size_t start = 0;
    while (start < query.size()) {
        const size_t amp = query.find('&', start);
        const std::string_view entry = query.substr(start, amp == std::string_view::npos ? std::string_view::npos : amp - start);
        // Moved on before the entry is looked at, so that skipping an empty one, as in "a=1&&b=2",
        // cannot loop forever.
        start = amp == std::string_view::npos ? query.size() : amp + 1;
        if (entry.empty()) continue;
        // The split comes before decoding, so an encoded separator stays in the value:
        // "data-dir=a%26b" becomes "--data-dir=a&b".
        const size_t eq = entry.find('=');
        const auto name = UrlDecoded(entry.substr(0, eq));
        const auto value = UrlDecoded(eq == std::string_view::npos ? std::string_view() : entry.substr(eq + 1));
        if (!name || !value) {
            error = "the page address has a badly encoded entry '" + std::string(entry) + "'";
            return false;
        }
        const std::string flagName = "--" + *name;
        const auto known = std::find_if(flags.begin(), flags.end(), [&](const Flag& f) { return f.name == flagName; });
        const bool switchOnly = known != flags.end() && known->valueName.empty();
        if (switchOnly && *value == "0") continue;
        if (switchOnly && (value->empty() || *value == "1")) {
            arguments.push_back(flagName);
        } else {
            // The "=" is written even for an empty value: "seed" becomes "--seed=", which the
            // parser refuses, where a bare "--seed" would swallow the next argument. A switch
            // given some other value, such as "headless=2", also lands here and is refused by the
            // parser.
            arguments.push_back(flagName + "=" + *value);
        }
    }
    return true;
}

bool ParseCommandLine(int argc, const char* const* argv, ProgramOptions& options, std::string& error,
                      const std::vector<GameFlag>& gameFlags) {
    const std::vector<Flag> flags = AllFlags(gameFlags);
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view inlineValue;
        bool hasInlineValue = false;
        // Only the first "=" divides, so a value may contain more of them. An argument without
        // "--" is left whole and is then reported in full as unknown.
        if (const size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasInlineValue = true;
        }
        const Flag* flag = nullptr;
        for (const Flag& f : flags) {
            if (arg == f.name) flag = &f;
        }
        if (!flag) {
            error = "unknown option '" + std::string(arg) + "'";
            return false;
        }
        std::string_view value;
        if (!flag->valueName.empty()) {
            if (hasInlineValue) {
                value = inlineValue;
            } else if (i + 1 < argc) {
                // Stepping i takes the value out of the loop, so it is not read as a flag itself,
                // even when it begins with "--".
                value = argv[++i];
            } else {
                error = "option " + flag->name + " needs a value " + flag->valueName;
                return false;
            }
        } else if (hasInlineValue) {
            error = "option " + flag->name + " takes no value";
            return false;
        }
        // Values are stored as they are read, so when a later argument fails, options keeps what
        // the earlier ones set.
        if (!flag->apply(options, value)) {
            error = "bad value '" + std::string(value) + "' for " + flag->name + " " + flag->valueName;
            return false;
        }
    }
    return true;
}

std::string Usage(const std::vector<GameFlag>& gameFlags) {
    std::ostringstream out;
    out << "Usage: arcfall [options]\n\nOptions:\n";
    for (const Flag& f : AllFlags(gameFlags)) {
        std::string left = "  " + f.name + (f.valueName.empty() ? std::string() : " " + f.valueName);
        // Pads short entries so the help texts line up: "  --seed N" has 10 characters and gets 14
        // spaces. A longer entry is not cut and pushes its help text to the right.
        if (left.size() < 24) left.resize(24, ' ');
        out << left << " " << f.help << "\n";
    }
    return out.str();
}

}  // namespace engine
