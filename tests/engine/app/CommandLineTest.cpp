/*
 * Checks how flags become ProgramOptions, both from a command line and from the address of a web
 * page. An address takes two steps: ArgumentsFromQuery turns the query into flag strings, then
 * ParseCommandLine judges them as if they had been typed. Failing input is checked through its
 * error text, which must name what was wrong.
 */
#include <gtest/gtest.h>

#include "engine/app/CommandLine.h"

using engine::ParseCommandLine;
using engine::ProgramOptions;

namespace {
// Puts a program name in front, because the flags start after argv[0]. The list is taken by value,
// so the caller's table is left unchanged.
bool Parse(std::vector<const char*> args, ProgramOptions& options, std::string& error) {
    args.insert(args.begin(), "arcfall");
    return ParseCommandLine(int(args.size()), args.data(), options, error);
}
}  // namespace

TEST(CommandLine, ReadsEveryFlagInBothSpellings) {
    ProgramOptions o;
    std::string error;
    // --log appears once in each spelling, and the channels add up in order; the second does not
    // replace the first.
    ASSERT_TRUE(Parse({"--headless", "--frames", "120", "--data-dir=/tmp/d", "--seed", "7", "--log", "level,popup",
                       "--log=net"},
                      o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.logChannels, (std::vector<std::string>{"level", "popup", "net"}));
}

TEST(CommandLine, UnknownFlagsAndBadValuesAreNamed) {
    // A number must be whole and in range: 12x fails despite its leading digits, as do 0 frames
    // and a seed of -1. A lone comma names no channel.
    const std::vector<std::pair<std::vector<const char*>, std::string>> cases = {
        {{"--windowed"}, "unknown option '--windowed'"},
        {{"frames"}, "unknown option 'frames'"},
        {{"--frames"}, "--frames needs a value N"},
        {{"--frames", "0"}, "bad value '0' for --frames"},
        {{"--frames", "12x"}, "bad value '12x' for --frames"},
        {{"--seed", "-1"}, "bad value '-1' for --seed"},
        {{"--log", ","}, "bad value ',' for --log"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--data-dir="}, "bad value '' for --data-dir"},
    };
    for (const auto& [args, expected] : cases) {
        ProgramOptions o;
        std::string error;
        EXPECT_FALSE(Parse(args, o, error)) << args[0];
        EXPECT_NE(error.find(expected), std::string::npos) << error;
    }
}

// A browser page takes its flags from its address; what comes out must parse as the same command line.
TEST(CommandLine, PageAddressBecomesTheCommandLine) {
    // "bot" has no value name, which makes it a switch; "battles" takes a value and brings its own
    // check.
    const std::vector<engine::GameFlag> gameFlags = {{"bot", "", "play", {}},
                                                     {"battles", "N", "count", [](std::string_view v) { return !v.empty(); }}};
    // A switch set to 1 becomes the bare flag, and 0 drops it. The empty part between two & signs
    // is skipped. Unknown names and odd switch values pass through, since refusing them is left to
    // ParseCommandLine.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"bot=1&battles=1&seed=7", {"--bot", "--battles=1", "--seed=7"}},
        {"headless&bot=0&&frames=5", {"--headless", "--frames=5"}},
        {"data-dir=%2Ftmp%2Fmy+saves&log=level%2Cpopup", {"--data-dir=/tmp/my saves", "--log=level,popup"}},
        {"headless=yes&nosuch=3", {"--headless=yes", "--nosuch=3"}},
        {"", {}},
    };
    for (const auto& [query, expected] : cases) {
        std::vector<std::string> arguments;
        std::string error;
        EXPECT_TRUE(engine::ArgumentsFromQuery(query, arguments, error, gameFlags)) << query << ": " << error;
        EXPECT_EQ(arguments, expected) << query;
    }

    // ArgumentsFromQuery appends to the list, so the name put in here stays argv[0].
    std::vector<std::string> arguments{"arcfall"};
    std::string error;
    ASSERT_TRUE(engine::ArgumentsFromQuery("bot=1&battles=3&seed=7&scene=Gameplay", arguments, error, gameFlags));
    // Points into the strings of arguments, so it is filled only once that list has stopped
    // growing.
    std::vector<const char*> argv;
    for (const auto& argument : arguments) argv.push_back(argument.c_str());
    ProgramOptions o;
    ASSERT_TRUE(ParseCommandLine(int(argv.size()), argv.data(), o, error, gameFlags)) << error;
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.scene, "Gameplay");
    EXPECT_EQ(o.game.at("bot"), "");
    EXPECT_EQ(o.game.at("battles"), "3");
}

TEST(CommandLine, BadlyEncodedPageAddressIsNamed) {
    // An escape cut short, one with digits that are not hexadecimal, and one broken inside a name.
    for (const std::string query : {"seed=%7", "seed=7&data-dir=%zz", "seed%=1"}) {
        std::vector<std::string> arguments;
        std::string error;
        EXPECT_FALSE(engine::ArgumentsFromQuery(query, arguments, error)) << query;
        EXPECT_NE(error.find("badly encoded"), std::string::npos) << error;
    }
}
