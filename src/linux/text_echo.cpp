/*
 * Turns arbitrary bytes into a quoted form fit for one terminal line, and UTF-16 into UTF-8.
 * EchoText takes its input one sequence at a time from ReadUtf8Sequence and decides whether to
 * copy or escape it, while EncodeUtf8 joins surrogate pairs and writes code points through
 * AppendPoint. EncodeUtf8 can return ill-formed UTF-8, since it restores escaped raw bytes, and
 * EchoText accepts such input.
 */
#include "linux/text_echo.h"

#include <cstdint>

#include "linux/argument_text.h"
#include "linux/utf8_sequence.h"

namespace {

void AppendEscapedByte(std::string& text, char byte) {
    constexpr char Hex[] = "0123456789abcdef";
    // char may be signed, and shifting a negative value would give a negative index into Hex. Byte
    // 0x1B gives the digits 1 and b.
    const auto value = static_cast<std::uint8_t>(byte);
    text += "\\x";
    text.push_back(Hex[value >> 4]);
    text.push_back(Hex[value & 0xF]);
}

// The range picks the length, and each trailing byte carries six bits: U+20AC becomes E2 82 AC.
void AppendPoint(std::string& text, std::uint32_t point) {
    if (point < 0x80) {
        text.push_back(static_cast<char>(point));
    } else if (point < 0x800) {
        text.push_back(static_cast<char>(0xC0 | (point >> 6)));
        text.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else if (point < 0x10000) {
        text.push_back(static_cast<char>(0xE0 | (point >> 12)));
        text.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xF0 | (point >> 18)));
        text.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    }
}

}  // namespace

std::string EchoText(std::string_view bytes) {
    std::string text = "\"";
    std::size_t at = 0;
    std::size_t characters = 0;
    while (at < bytes.size() && characters < EchoedCharacters) {
        const std::string_view rest = bytes.substr(at);
        const Utf8Sequence sequence = ReadUtf8Sequence(rest);
        // An ill-formed sequence is escaped one byte per pass, whatever length the reader gave: a
        // truncated E2 82 becomes \xe2\x82 and counts as two characters.
        const std::size_t length = sequence.wellFormed ? sequence.length : 0;
        const auto lead = static_cast<std::uint8_t>(rest[0]);
        // U+0080 to U+009F, the C1 controls, are C2 80 to C2 9F.
        const bool c1 = length == 2 && lead == 0xC2 && static_cast<std::uint8_t>(rest[1]) < 0xA0;
        if (length == 0 || lead < 0x20 || lead == 0x7F) {
            AppendEscapedByte(text, rest[0]);
            at += 1;
        } else if (c1) {
            AppendEscapedByte(text, rest[0]);
            AppendEscapedByte(text, rest[1]);
            at += 2;
        } else if (lead == '"' || lead == '\\') {
            text.push_back('\\');
            text.push_back(rest[0]);
            at += 1;
        } else {
            text.append(rest.substr(0, length));
            at += length;
        }
        // Counts passes, not output: a C1 control is one character though it is written as two
        // escapes.
        ++characters;
    }
    text.push_back('"');
    if (at < bytes.size()) {
        text += "...";
    }
    return text;
}

std::string EncodeUtf8(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            const std::uint32_t high = unit;
            const std::uint32_t low = text[i + 1];
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
            const std::uint32_t point = 0x10000u + ((high - 0xD800u) << 10u) + (low - 0xDC00u);
            AppendPoint(bytes, point);
            ++i;
        } else if (unit >= EscapedByteBase + 0x80 && unit <= EscapedByteBase + 0xFF) {
            // This case must come before the general surrogate one, which would turn the unit into
            // U+FFFD and lose the byte.
            bytes.push_back(static_cast<char>(unit - EscapedByteBase));
        } else if (unit >= 0xD800 && unit < 0xE000) {
            AppendPoint(bytes, 0xFFFD);
        } else {
            AppendPoint(bytes, unit);
        }
    }
    return bytes;
}
