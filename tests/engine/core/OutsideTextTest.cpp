/*
 * Checks the two ways in which outside text is made fit for use: LogText turns control bytes,
 * backslashes and broken UTF-8 into visible escapes and shortens long text, while ValidUtf8 puts
 * U+FFFD in place of bad bytes and reports through a flag whether it had to.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/OutsideText.h"

using engine::LogText;
using engine::ValidUtf8;

namespace {

TEST(LogText, ControlCharactersBackslashesAndBrokenUtf8AreShownEscapedAndTextKeptOtherwise) {
    const struct {
        std::string text;
        std::string logged;
    } cases[] = {
        {"https://m.example/a?b=c", "https://m.example/a?b=c"},
        {"line\nERROR forged", "line\\nERROR forged"},
        {"a\r\tb", "a\\r\\tb"},
        {"\x1b[31mred", "\\x1b[31mred"},
        {std::string("nul\0here", 8), "nul\\x00here"},
        {"del\x7f", "del\\x7f"},
        {"back\\n", "back\\\\n"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xaf", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xaf"},
        {"bad \xff\xfe!", "bad \\xff\\xfe!"},
        {"cut \xe2\x82", "cut \\xe2\\x82"},
        {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
        {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
        {"c1 \xc2\x9b" "31m", "c1 \\u009b31m"},
    };
    for (const auto& c : cases) EXPECT_EQ(LogText(c.text), c.logged) << c.logged;
}

TEST(LogText, ALongTextIsCutAtTheLimitWithItsWholeLengthNoted) {
    // 10 * 1024 * 1024 is 10485760, the count the note must give. The text below of exactly the
    // limit is not cut and gets no note.
    const std::string huge(10 * 1024 * 1024, 'x');
    EXPECT_EQ(LogText(huge), std::string(engine::kLogTextLimit, 'x') + "... (10485760 bytes in all)");
    EXPECT_EQ(LogText(std::string(engine::kLogTextLimit, 'y')), std::string(engine::kLogTextLimit, 'y'));
    // A character is never split at the cut.
    EXPECT_EQ(LogText("ab\xe2\x82\xac", 4), "ab... (5 bytes in all)");
}

TEST(ValidUtf8, ReplacesOnlyTheBytesThatAreNotUtf8) {
    bool replaced = true;
    EXPECT_EQ(ValidUtf8("caf\xc3\xa9", &replaced), "caf\xc3\xa9");
    EXPECT_FALSE(replaced);
    // Bad bytes are replaced one by one, so the three-byte surrogate becomes three U+FFFD. The
    // literals are split because b is a hex digit and would be read into the escape before it.
    EXPECT_EQ(ValidUtf8("a\xff" "b\xed\xa0\x80", &replaced), "a\xef\xbf\xbd" "b\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd");
    EXPECT_TRUE(replaced);
}

}  // namespace
