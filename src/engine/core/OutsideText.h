#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// How much of one outside text a log line shows, in bytes of the text itself.
constexpr std::size_t kLogTextLimit = 300;

/// Text that came from outside the program (a server's reply, a store's id), made safe for one log
/// line: control characters, backslashes and bytes that are not UTF-8 are shown escaped ("\n", "\\",
/// "\x1b"), so the text cannot forge or break a line, and a text longer than limit is cut there with a
/// note of its whole length, so it cannot flood the log.
std::string LogText(std::string_view text, std::size_t limit = kLogTextLimit);

/// The text with every byte that is not part of well-formed UTF-8 replaced by U+FFFD, in one pass.
/// replaced, when given, tells whether any was.
std::string ValidUtf8(std::string_view text, bool* replaced = nullptr);

}  // namespace engine
