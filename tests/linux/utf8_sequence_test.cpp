#include "linux/utf8_sequence.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

struct SequenceCase {
    std::string_view bytes;
    std::size_t length;
    std::uint32_t point;
    bool wellFormed;
};

TEST(ReadUtf8Sequence, FollowsTheTableOfWellFormedSequences) {
    using namespace std::string_view_literals;
    const SequenceCase rows[] = {
        {"A"sv, 1, 0x41, true},
        {"\0"sv, 1, 0, true},
        {"\x7F"sv, 1, 0x7F, true},
        {"\xC2\x80"sv, 2, 0x80, true},
        {"\xDF\xBF"sv, 2, 0x7FF, true},
        {"\xE0\xA0\x80"sv, 3, 0x800, true},
        {"\xED\x9F\xBF"sv, 3, 0xD7FF, true},
        {"\xEE\x80\x80"sv, 3, 0xE000, true},
        {"\xEF\xBF\xBF"sv, 3, 0xFFFF, true},
        {"\xF0\x90\x80\x80"sv, 4, 0x10000, true},
        {"\xF4\x8F\xBF\xBF"sv, 4, 0x10FFFF, true},
        // The rest of the bytes after a sequence are not its business.
        {"\xC3\xA9x"sv, 2, 0xE9, true},
        // Stray continuation bytes and bytes that never lead.
        {"\x80"sv, 1, 0, false},
        {"\xBF"sv, 1, 0, false},
        {"\xC0\xAF"sv, 1, 0, false},
        {"\xC1\xBF"sv, 1, 0, false},
        {"\xF5\x80\x80\x80"sv, 1, 0, false},
        {"\xFF"sv, 1, 0, false},
        // Overlong forms, surrogates and values past U+10FFFF break at the
        // second byte.
        {"\xE0\x9F\xBF"sv, 1, 0, false},
        {"\xED\xA0\x80"sv, 1, 0, false},
        {"\xF0\x8F\xBF\xBF"sv, 1, 0, false},
        {"\xF4\x90\x80\x80"sv, 1, 0, false},
        // Truncated or broken later: the maximal part taken so far.
        {"\xE2\x82"sv, 2, 0, false},
        {"\xE2\x82\x41"sv, 2, 0, false},
        {"\xF0\x9F\x98"sv, 3, 0, false},
        {"\xF0\x9F\x98\xC3"sv, 3, 0, false},
        {"\xC3"sv, 1, 0, false},
    };
    for (const SequenceCase& row : rows) {
        const Utf8Sequence sequence = ReadUtf8Sequence(row.bytes);
        SCOPED_TRACE(testing::PrintToString(std::string(row.bytes)));
        EXPECT_EQ(sequence.wellFormed, row.wellFormed);
        EXPECT_EQ(sequence.length, row.length);
        EXPECT_EQ(sequence.point, row.point);
    }
}

}  // namespace
