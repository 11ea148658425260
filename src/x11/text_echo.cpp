/*
 * Makes text fit to print: bytes of doubtful encoding become a quoted, escaped and length-limited
 * echo, and UTF-16 becomes UTF-8. The echo steps through its input by the length of each
 * well-formed sequence and falls back to single escaped bytes, so ill-formed input still moves it
 * forward. Both directions work on their arguments alone and keep no state between calls.
 */
#include "x11/text_echo.h"

#include <cstdint>

namespace {

// The length of the well-formed UTF-8 sequence at the start of bytes, or 0
// where it is ill-formed (a stray or truncated sequence, an overlong form,
// a surrogate's code, a value past U+10FFFF).
std::size_t SequenceLength(std::string_view bytes) {
    // Reads the first byte unchecked, so bytes must not be empty; EchoText's loop condition sees
    // to that.
    const auto lead = static_cast<std::uint8_t>(bytes[0]);
    std::size_t length = 0;
    // These bounds hold for the second byte only, where the overlong, surrogate and too-large
    // forms show; later bytes take the full 80 to BF.
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead < 0xE0) {
        length = 2;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3;
        // E0 80 to E0 9F would be overlong, and ED A0 to ED BF would be surrogates.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // F0 below 90 would encode a value under U+10000, and F4 above 8F one past U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (bytes.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto unit = static_cast<std::uint8_t>(bytes[i]);
        if (unit < (i == 1 ? low : 0x80) || unit > (i == 1 ? high : 0xBF)) {
            return 0;
        }
    }
    return length;
}

void AppendEscapedByte(std::string& text, char byte) {
    constexpr char Hex[] = "0123456789abcdef";
    // char may be signed, and a negative value would index outside Hex. Byte 9F gives \x9f.
    const auto value = static_cast<std::uint8_t>(byte);
    text += "\\x";
    text.push_back(Hex[value >> 4]);
    text.push_back(Hex[value & 0xF]);
}

// Expects a point up to U+10FFFF that is no surrogate, as EncodeUtf8 supplies. U+20AC takes the
// three-byte branch and becomes E2 82 AC.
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

// The limit counts an escape as one character, so the result can be several times longer than
// EchoedCharacters.
std::string EchoText(std::string_view bytes) {
    std::string text = "\"";
    std::size_t at = 0;
    std::size_t characters = 0;
    while (at < bytes.size() && characters < EchoedCharacters) {
        const std::string_view rest = bytes.substr(at);
        const std::size_t length = SequenceLength(rest);
        const auto lead = static_cast<std::uint8_t>(rest[0]);
        // U+0080 to U+009F, the C1 controls, are C2 80 to C2 9F.
        const bool c1 = length == 2 && lead == 0xC2 && static_cast<std::uint8_t>(rest[1]) < 0xA0;
        // Only the first byte of an ill-formed sequence is used up, and reading resumes at the
        // next: C3 41 comes out as \xc3A.
        if (length == 0 || lead < 0x20 || lead == 0x7F) {
            AppendEscapedByte(text, rest[0]);
            at += 1;
        } else if (c1) {
            AppendEscapedByte(text, rest[0]);
            AppendEscapedByte(text, rest[1]);
            at += 2;
        } else if (lead == '"' || lead == '\\') {
            // The backslash is escaped too, so one in the input can't be mistaken for the start of
            // an escape.
            text.push_back('\\');
            text.push_back(rest[0]);
            at += 1;
        } else {
            text.append(rest.substr(0, length));
            at += length;
        }
        ++characters;
    }
    text.push_back('"');
    // Bytes are left only when the limit ended the loop; the dots stand outside the quotes to set
    // them apart from the text.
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
            // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is U+1F600.
            const std::uint32_t point = 0x10000u + ((high - 0xD800u) << 10u) + (low - 0xDC00u);
            AppendPoint(bytes, point);
            ++i;
        } else if (unit >= 0xD800 && unit < 0xE000) {
            // An unpaired surrogate has no UTF-8 form, so each one becomes the replacement
            // character.
            AppendPoint(bytes, 0xFFFD);
        } else {
            AppendPoint(bytes, unit);
        }
    }
    return bytes;
}
