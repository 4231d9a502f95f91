/*
 * Walks outside text one UTF-8 sequence at a time to build either an escaped, shortened log form
 * or a repaired copy. Both rely on one length check, where 0 marks a bad byte; they handle that
 * single byte and resume at the next, so good text after a broken sequence survives.
 */
#include "engine/core/OutsideText.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace engine {
namespace {

/// The length of the well-formed UTF-8 sequence at the start of text (overlong forms, surrogates and
/// code points past U+10FFFF are not), or 0.
std::size_t Utf8SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return std::uint8_t(text[i]); };
    // Reads the first byte unchecked, so text must not be empty.
    const std::uint8_t lead = byte(0);
    std::size_t length = 0;
    // These bounds apply to the second byte only. Narrowing them rejects overlong forms (e0 80
    // 80), surrogates (ed a0 80) and values past U+10FFFF (f4 90 80 80).
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0) low = 0xa0;
        if (lead == 0xed) high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
    }
    return length;
}

void AppendEscaped(std::string& out, const char* format, unsigned value) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, format, value);
    out += escaped;
}

}  // namespace

std::string LogText(std::string_view text, std::size_t limit) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::uint8_t c = std::uint8_t(text[at]);
        const std::size_t length = c < 0x80 ? 1 : Utf8SequenceLength(text.substr(at));
        // The limit counts source bytes, not escaped output, and never splits a character: with
        // limit 4, three letters and a two-byte character stop after the letters, since 3 + 2 > 4.
        if (at + std::max<std::size_t>(length, 1) > limit) break;
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c == 0x7f || length == 0) {
            AppendEscaped(out, "\\x%02x", c);
        } else if (length == 2 && c == 0xc2 && std::uint8_t(text[at + 1]) < 0xa0) {
            // C1 controls (U+0080 to U+009F) steer some terminals just as ESC does.
            AppendEscaped(out, "\\u%04x", std::uint8_t(text[at + 1]));
        } else {
            out.append(text.substr(at, length));
        }
        at += std::max<std::size_t>(length, 1);
    }
    if (at < text.size()) out += "... (" + std::to_string(text.size()) + " bytes in all)";
    return out;
}

std::string ValidUtf8(std::string_view text, bool* replaced) {
    std::string out;
    out.reserve(text.size());
    bool any = false;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = std::uint8_t(text[at]) < 0x80 ? 1 : Utf8SequenceLength(text.substr(at));
        if (length == 0) {
            // U+FFFD takes three bytes, so the result can outgrow the reserve. The bytes e2 82 41
            // give two replacements, then "A".
            out += "\xef\xbf\xbd";
            any = true;
            ++at;
        } else {
            out.append(text.substr(at, length));
            at += length;
        }
    }
    if (replaced) *replaced = any;
    return out;
}

}  // namespace engine
