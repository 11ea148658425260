/*
 * Follows program arguments from raw bytes to the numbers of a rectangle. One table feeds
 * DecodeUtf8 and compares the UTF-16 result, mostly for malformed input. The other takes an
 * argument list the whole way: WindowsCommandLine joins it, SkipProgramName drops the program's
 * name, and CountParameters and ReadTrapArea then work from the shared ArgumentText. That value
 * must be set before either is called, and the fixture puts the shared values back after a row so
 * that no row leans on another.
 */
#include "linux/argument_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "params/command_line.h"
#include "params/process_values.h"

namespace {

struct DecodingCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold just
    // letters, digits and underscores, as GoogleTest asks.
    const char* name;
    // A hex escape in a literal swallows the hex digits that follow it, so a digit after a raw
    // byte needs a literal of its own, as in the row lone_continuation.
    std::string bytes;
    std::u16string text;
};

// A byte that is not part of well-formed UTF-8, as DecodeUtf8 keeps it.
std::u16string Bytes(std::initializer_list<unsigned> bytes) {
    std::u16string text;
    for (const unsigned byte : bytes) {
        // One unit for one byte: {0xC0, 0xB1} gives two units, so a rejected sequence is neither
        // shortened nor merged into one mark.
        text.push_back(static_cast<char16_t>(EscapedByteBase + byte));
    }
    return text;
}

class Utf8DecodingTest : public testing::TestWithParam<DecodingCase> {};

TEST_P(Utf8DecodingTest, GivesTheCharactersOrEachBadByteAsALoneSurrogate) {
    // Decoding has to take up again at the byte that broke a sequence. E2 82 35 gives two escaped
    // bytes and then the digit 5; F0 F0 9F 98 80 gives one escaped byte and then U+1F600 as a
    // surrogate pair.
    EXPECT_EQ(DecodeUtf8(GetParam().bytes), GetParam().text);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, Utf8DecodingTest,
    testing::Values(DecodingCase{"ascii", "0 -7 &H780", u"0 -7 &H780"},
                    DecodingCase{"two_bytes", "\xC3\xA9", u"\u00E9"},
                    DecodingCase{"three_bytes", "\xE2\x82\xAC", u"\u20AC"},
                    DecodingCase{"four_bytes", "\xF0\x9F\x98\x80", u"\U0001F600"},
                    DecodingCase{"last_code_point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
                    DecodingCase{"fullwidth_digit", "\xEF\xBC\x91", u"\uFF11"},
                    // Overlong forms of '1', of the blank and of the terminator.
                    DecodingCase{"overlong_digit_2", "\xC0\xB1", Bytes({0xC0, 0xB1})},
                    DecodingCase{"overlong_blank_2", "\xC0\xA0", Bytes({0xC0, 0xA0})},
                    DecodingCase{"overlong_nul_2", "\xC0\x80", Bytes({0xC0, 0x80})},
                    DecodingCase{"overlong_digit_3", "\xE0\x80\xB1", Bytes({0xE0, 0x80, 0xB1})},
                    DecodingCase{"overlong_digit_4", "\xF0\x80\x80\xB1", Bytes({0xF0, 0x80, 0x80, 0xB1})},
                    DecodingCase{"overlong_c1_lead", "\xC1\xBF", Bytes({0xC1, 0xBF})},
                    DecodingCase{"high_surrogate_code", "\xED\xA0\x80", Bytes({0xED, 0xA0, 0x80})},
                    DecodingCase{"low_surrogate_code", "\xED\xBF\xBF", Bytes({0xED, 0xBF, 0xBF})},
                    DecodingCase{"below_surrogates", "\xED\x9F\xBF", u"\uD7FF"},
                    DecodingCase{"past_last_code_point", "\xF4\x90\x80\x80", Bytes({0xF4, 0x90, 0x80, 0x80})},
                    DecodingCase{"lead_f5", "\xF5\x80\x80\x80", Bytes({0xF5, 0x80, 0x80, 0x80})},
                    DecodingCase{"lead_ff", "\xFF", Bytes({0xFF})},
                    DecodingCase{"lone_continuation", "1\x80" "2", u"1" + Bytes({0x80}) + u"2"},
                    DecodingCase{"truncated_at_end", "7\xE2\x82", u"7" + Bytes({0xE2, 0x82})},
                    DecodingCase{"truncated_before_digit", "\xE2\x82" "5", Bytes({0xE2, 0x82}) + u"5"},
                    DecodingCase{"truncated_before_blank", "\xF0\x9F\x98 5", Bytes({0xF0, 0x9F, 0x98}) + u" 5"},
                    DecodingCase{"truncated_four_by_lead", "\xF0\xF0\x9F\x98\x80", Bytes({0xF0}) + u"\U0001F600"}),
    [](const testing::TestParamInfo<DecodingCase>& shown) { return std::string(shown.param.name); });
// clang-format on

struct ReadingCase {
    std::vector<std::string> arguments;
    std::u16string joined;  // the ArgumentText tethra.exe would find
    // Held apart from the area because the two can disagree: the text "5 6" 7 8, quotes included,
    // counts as 4, yet the rectangle read from it is 5 7 8 0. An empty text counts as 1.
    std::int32_t count;
    TrapArea area;
};

// The parameters after the program's name, as main gets them.
std::vector<const char*> Argv(const std::vector<std::string>& arguments) {
    std::vector<const char*> argv{"tethra"};
    for (const std::string& argument : arguments) {
        // The pointers borrow from the caller's strings, so the argument list must outlive the
        // result and stay unchanged meanwhile.
        argv.push_back(argument.c_str());
    }
    return argv;
}

class JoinedReadingTest : public testing::TestWithParam<ReadingCase> {
protected:
    // Runs after a failed row too, so neither its text nor its rectangle can pass for a reading of
    // the next one.
    void TearDown() override {
        ArgumentText = u"";
        SharedTrapArea = TrapArea{0, 0, 0, 0};
    }
};

TEST_P(JoinedReadingTest, ReadsWhatTethraExeReadsFromTheJoinedText) {
    const ReadingCase& row = GetParam();
    const std::vector<const char*> argv = Argv(row.arguments);
    // The joined line stays in a local so that the buffer handed to SkipProgramName lives through
    // the reads below; a temporary would end with its statement.
    const std::u16string line = WindowsCommandLine(static_cast<int>(argv.size()), argv.data());
    ArgumentText = SkipProgramName(line.c_str());
    EXPECT_EQ(std::u16string(ArgumentText), row.joined);
    EXPECT_EQ(CountParameters(), row.count);
    // Takes the first four numbers: -5 -6.5 +7 8 9 counts as 5, but gives -5 -6 7 8, with the half
    // rounded to the even neighbour and the 9 left out.
    ReadTrapArea();
    EXPECT_EQ(SharedTrapArea.X, row.area.X);
    EXPECT_EQ(SharedTrapArea.Y, row.area.Y);
    EXPECT_EQ(SharedTrapArea.WIDTH, row.area.WIDTH);
    EXPECT_EQ(SharedTrapArea.HEIGHT, row.area.HEIGHT);
}

const std::string LongDecimal = std::string(200000, '0') + "1920";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, JoinedReadingTest,
    testing::Values(
        ReadingCase{{}, u"", 1, {0, 0, 0, 0}},
        ReadingCase{{"0", "0", "1920", "1080"}, u"0 0 1920 1080", 4, {0, 0, 1920, 1080}},
        ReadingCase{{"1.92e3", "0", "1e3", "5e2"}, u"1.92e3 0 1e3 5e2", 4, {1920, 0, 1000, 500}},
        ReadingCase{{"&H780", "0", "&O3600", "100"}, u"&H780 0 &O3600 100", 4, {1920, 0, 1920, 100}},
        ReadingCase{{"0 0", "10", "20"}, u"0 0 10 20", 4, {0, 0, 10, 20}},
        ReadingCase{{"\"5 6\"", "7", "8"}, u"\"5 6\" 7 8", 4, {5, 7, 8, 0}},
        ReadingCase{{"", "1", "2", "3"}, u"1 2 3", 3, {1, 2, 3, 0}},
        ReadingCase{{"-5", "-6.5", "+7", "8 9"}, u"-5 -6.5 +7 8 9", 5, {-5, -6, 7, 8}},
        // Characters outside ASCII are never digits, blanks or separators.
        ReadingCase{{"\xEF\xBC\x91", "2", "3", "4"}, u"\uFF11 2 3 4", 4, {0, 2, 3, 4}},
        ReadingCase{{"\xC0\xB1", "\xC0\xA0" "5", "3", "4"}, Bytes({0xC0, 0xB1}) + u" " + Bytes({0xC0, 0xA0}) + u"5 3 4",
                    4, {0, 0, 3, 4}},
        ReadingCase{{"1\xE2\x82", "2", "3", "4"}, u"1" + Bytes({0xE2, 0x82}) + u" 2 3 4", 4, {1, 2, 3, 4}},
        ReadingCase{{"\t7", "1", "2", "3"}, u"\t7 1 2 3", 4, {7, 1, 2, 3}},
        // Longer than any Windows command line, and still its number.
        ReadingCase{{LongDecimal, "1", "2", "3"}, DecodeUtf8(LongDecimal) + u" 1 2 3", 4, {1920, 1, 2, 3}}));
// clang-format on

}  // namespace
