#include "x11/argument_text.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr char16_t Replacement = u'\uFFFD';

struct SequenceShape {
    int length;               // 0: not a lead byte
    std::uint8_t secondLow;   // the second byte's range, narrower than
    std::uint8_t secondHigh;  // 80..BF where overlong forms, surrogates
                              // and values past U+10FFFF would begin
};

SequenceShape ShapeOf(std::uint8_t lead) {
    if (lead < 0x80) {
        return {1, 0, 0};
    }
    if (lead < 0xC2) {
        return {0, 0, 0};
    }
    if (lead < 0xE0) {
        return {2, 0x80, 0xBF};
    }
    if (lead == 0xE0) {
        return {3, 0xA0, 0xBF};
    }
    if (lead == 0xED) {
        return {3, 0x80, 0x9F};
    }
    if (lead < 0xF0) {
        return {3, 0x80, 0xBF};
    }
    if (lead == 0xF0) {
        return {4, 0x90, 0xBF};
    }
    if (lead < 0xF4) {
        return {4, 0x80, 0xBF};
    }
    if (lead == 0xF4) {
        return {4, 0x80, 0x8F};
    }
    return {0, 0, 0};
}

void AppendCodePoint(std::u16string& text, std::uint32_t point) {
    if (point < 0x10000) {
        text.push_back(static_cast<char16_t>(point));
        return;
    }
    // U+1F600 leaves the offset 0xF600: its high ten bits, 0x3D, give 0xD83D and its low ten,
    // 0x200, give 0xDE00.
    const std::uint32_t offset = point - 0x10000;
    text.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
    text.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
}

}  // namespace

std::u16string DecodeUtf8(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    std::size_t at = 0;
    while (at < bytes.size()) {
        const auto lead = static_cast<std::uint8_t>(bytes[at]);
        const SequenceShape shape = ShapeOf(lead);
        if (shape.length == 0) {
            text.push_back(Replacement);
            ++at;
            continue;
        }
        if (shape.length == 1) {
            text.push_back(static_cast<char16_t>(lead));
            ++at;
            continue;
        }
        std::uint32_t point = lead & (0x7Fu >> shape.length);
        std::size_t next = at + 1;
        bool complete = true;
        for (int i = 1; i < shape.length; ++i, ++next) {
            const std::uint8_t low = i == 1 ? shape.secondLow : 0x80;
            const std::uint8_t high = i == 1 ? shape.secondHigh : 0xBF;
            if (next >= bytes.size()) {
                complete = false;
                break;
            }
            const auto unit = static_cast<std::uint8_t>(bytes[next]);
            if (unit < low || unit > high) {
                complete = false;
                break;
            }
            point = (point << 6) | (unit & 0x3Fu);
        }
        // The bytes taken so far are one ill-formed part; the byte that broke
        // the sequence is read afresh as the start of the next.
        if (complete) {
            AppendCodePoint(text, point);
        } else {
            text.push_back(Replacement);
        }
        at = next;
    }
    return text;
}

std::u16string WindowsCommandLine(int argc, const char* const* argv) {
    std::string joined;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) {
            joined.push_back(' ');
        }
        joined.append(argv[i]);
    }
    // Decoding after the join is sound because the blank keeps a sequence cut off in one argument
    // from being completed by the next.
    return u"tethra.exe " + DecodeUtf8(joined);
}
