/*
 * Turns argv into the UTF-16 command line the shared parameter code reads: WindowsCommandLine
 * joins the words as bytes, then DecodeUtf8 walks them one sequence at a time, so each step
 * advances by the length ReadUtf8Sequence reports.
 */
#include "linux/argument_text.h"

#include <cstddef>
#include <cstdint>

#include "linux/utf8_sequence.h"

namespace {

void AppendCodePoint(std::u16string& text, std::uint32_t point) {
    if (point < 0x10000) {
        text.push_back(static_cast<char16_t>(point));
        return;
    }
    // U+1F600 leaves offset 0xF600: its top bits 0x3D give 0xD83D, its low ten bits 0x200 give
    // 0xDE00.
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
        const Utf8Sequence sequence = ReadUtf8Sequence(bytes.substr(at));
        if (sequence.wellFormed) {
            AppendCodePoint(text, sequence.point);
        } else {
            for (const char byte : bytes.substr(at, sequence.length)) {
                // Through uint8_t first, as a signed char would be negative here: byte 0xFF
                // becomes 0xDCFF.
                text.push_back(static_cast<char16_t>(EscapedByteBase + static_cast<std::uint8_t>(byte)));
            }
        }
        at += sequence.length;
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
    return u"tethra.exe " + DecodeUtf8(joined);
}
