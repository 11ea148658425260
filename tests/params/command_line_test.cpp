#include "params/command_line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "params/process_values.h"

namespace {

// Holds a command line in an exactly sized buffer, as the system would, and
// makes its parameter part the ArgumentText for the duration of a test.
struct CommandLine {
    explicit CommandLine(std::u16string_view text) : buffer(text) { ArgumentText = SkipProgramName(buffer.c_str()); }
    std::u16string buffer;
};

std::u16string Text(TextView view) {
    return std::u16string(view.units, view.length);
}

std::string Narrow(std::u16string_view text) {
    std::string out;
    for (const char16_t unit : text) {
        out += unit < 0x80 ? static_cast<char>(unit) : '?';
    }
    return out;
}

TEST(SkipProgramName, FindsTheParameterPart) {
    struct Case {
        std::u16string_view commandLine;
        std::u16string_view argumentText;
    };
    const Case cases[] = {
        {u"\"C:\\Program Files\\Tethra\\tethra.exe\" 0 0 1920 1080", u"0 0 1920 1080"},
        {u"\"C:\\Program Files\\Tethra\\tethra.exe\"0 0 1920 1080", u"0 0 1920 1080"},
        {u"\"C:\\Program Files\\tethra.exe\"   0 0", u"0 0"},
        {u"\"tethra.exe\"\t0 0", u"\t0 0"},
        {u"C:\\Program Files\\tethra.exe 0 0 1920 1080", u"Files\\tethra.exe 0 0 1920 1080"},
        {u"tethra.exe\t0 0 1920 1080", u"\t0 0 1920 1080"},
        {u"tethra.exe\r\n1", u"\r\n1"},
        {u" 0 0 1920 1080", u"0 0 1920 1080"},
        {u"   0 0 1920 1080", u"0 0 1920 1080"},
        {u"tethra.exe   0 0", u"0 0"},
        {u"te\"th ra\".exe 1", u"ra\".exe 1"},
        {u"\"", u""},
        {u"\"tethra.exe 0 0 1920 1080", u""},
        {u"", u""},
        {u"tethra.exe", u""},
        {u"tethra.exe   ", u""},
        {u"\"tethra.exe\"", u""},
        {u"\"\" 1 2", u"1 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.commandLine));
        const std::u16string line(c.commandLine);
        const char16_t* found = SkipProgramName(line.c_str());
        EXPECT_GE(found, line.c_str());
        EXPECT_LE(found, line.c_str() + line.size());
        EXPECT_EQ(std::u16string_view(found), c.argumentText);
    }
}

TEST(CountParameters, EmptyLinesCountOne) {
    for (const std::u16string_view line : {u"", u"tethra.exe", u"tethra.exe    ", u"\"tethra.exe\"  "}) {
        SCOPED_TRACE(Narrow(line));
        const CommandLine commandLine(line);
        EXPECT_EQ(CountParameters(), 1);
    }
}

// Counting and taking follow different rules, so the mode and the values can
// disagree; each row gives both.
struct ModeCase {
    std::u16string_view argumentText;  // or, for whole command lines, the whole line
    std::int32_t count;
    TrapArea values;  // read only when the count selects trap mode
};

const ModeCase ModeCases[] = {
    {u"0 0 1920 1080", 4, {0, 0, 1920, 1080}},
    {u"0 0 1920", 3, {}},
    {u"0 0 1920 ", 4, {0, 0, 1920, 0}},
    {u"0  0 1920", 4, {0, 0, 1920, 0}},
    {u"0 0 1920 1080 ", 5, {0, 0, 1920, 1080}},
    {u"1 2 3 4 5 6", 6, {1, 2, 3, 4}},
    {u"0\t0\t1920\t1080", 1, {}},
    {u"\"0 0\" 1920 1080", 4, {0, 1920, 1080, 0}},
    {u"\"\" 1 2 3 4", 5, {1, 2, 3, 4}},
    {u"\"12\"34 5 6", 3, {}},
    {u"\"5 1 1 1", 4, {5, 0, 0, 0}},
    {u"a b c d", 4, {0, 0, 0, 0}},
    {u"-100 &H64 100.5 2.5e1", 4, {-100, 100, 100, 25}},
    {u"\t0 0 1920 1080", 4, {0, 0, 1920, 1080}},
    {u"   ", 4, {0, 0, 0, 0}},
};

// With the ArgumentText in place: the count, and in trap mode the four
// values, each field overwritten from a non-zero start.
void ExpectModeAndValues(std::u16string_view label, std::int32_t count, const TrapArea& values) {
    SCOPED_TRACE(Narrow(label));
    EXPECT_EQ(CountParameters(), count);
    if (count < 4) {
        return;
    }
    SharedTrapArea = TrapArea{7, 7, 7, 7};
    ReadTrapArea();
    EXPECT_EQ(SharedTrapArea.X, values.X);
    EXPECT_EQ(SharedTrapArea.Y, values.Y);
    EXPECT_EQ(SharedTrapArea.WIDTH, values.WIDTH);
    EXPECT_EQ(SharedTrapArea.HEIGHT, values.HEIGHT);
}

TEST(ReadTrapArea, CountDecidesTheModeAndTakingSuppliesTheValues) {
    for (const auto& c : ModeCases) {
        const std::u16string parameters(c.argumentText);
        ArgumentText = parameters.c_str();
        ExpectModeAndValues(c.argumentText, c.count, c.values);
    }
}

TEST(ReadTrapArea, WholeCommandLines) {
    const ModeCase cases[] = {
        // The unquoted name ends at the first blank of its path.
        {u"C:\\Program Files\\tethra.exe 0 0 1920 1080", 5, {0, 0, 0, 1920}},
        // The reading passes over the tab that begins the parameters.
        {u"tethra.exe\t0 0 1920 1080", 4, {0, 0, 1920, 1080}},
        {u"\"C:\\Program Files\\tethra.exe\"0 0 1920 1080", 4, {0, 0, 1920, 1080}},
        {u" 0 0 1920 1080", 4, {0, 0, 1920, 1080}},
        {u"\"tethra.exe 0 0 1920 1080", 1, {}},
    };
    for (const auto& c : cases) {
        const CommandLine commandLine(c.argumentText);
        ExpectModeAndValues(c.argumentText, c.count, c.values);
    }
}

TEST(ParameterByNumber, TakesParametersByTheirQuotingRules) {
    struct Case {
        std::u16string_view argumentText;
        std::int32_t n;
        std::u16string_view parameter;
    };
    const Case cases[] = {
        {u"  a   b  ", 1, u"a"},
        {u"  a   b  ", 2, u"b"},
        {u"  a   b  ", 3, u""},
        {u"\"a b\"c", 1, u"a b"},
        {u"\"a b\"c", 2, u"c"},
        {u"\"\"\"\"x", 1, u"x"},      // two empty quoted parameters are passed over
        {u"\"a\"\"b\"", 2, u"b"},     // a doubled mark closes one and opens the next
        {u"a\"\"b c", 1, u"a\"\"b"},  // inside an unquoted parameter marks stand for themselves
        {u"a\"b c\"", 2, u"c\""},
        {u"x \"unclosed text", 2, u"unclosed text"},
        {u"\"unclosed text", 2, u""},
        {u"x \"", 2, u""},
        {u"a\tb c", 1, u"a\tb"},  // a tab is no delimiter
        {u"a b", 0, u"a b"},
        {u" \"q\" ", 0, u" \"q\" "},
        {u"a b", -1, u""},
        {u"", 1, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.argumentText) + " n=" + std::to_string(c.n));
        const std::u16string parameters(c.argumentText);
        ArgumentText = parameters.c_str();
        const TextView taken = ParameterByNumber(c.n);
        EXPECT_EQ(Text(taken), c.parameter);
        // The parameter is a piece of the ArgumentText itself.
        EXPECT_GE(taken.units, parameters.c_str());
        EXPECT_LE(taken.units + taken.length, parameters.c_str() + parameters.size());
    }
}

TEST(ParameterValue, ConvertsOnlyWhatIsThere) {
    const std::u16string parameters = u"\"\" 12 \"\" \"7\"";
    ArgumentText = parameters.c_str();
    EXPECT_EQ(ParameterValue(1), 12);
    EXPECT_EQ(ParameterValue(2), 7);
    EXPECT_EQ(ParameterValue(3), 0);
    EXPECT_EQ(ParameterValue(4), 0);
}

TEST(ParameterValue, NonAsciiTextReadsAsFarAsItsNumber) {
    // U+00B2 (superscript two) is no digit in any code page's ASCII part.
    // Lone surrogates cannot be written as literals.
    const std::u16string parameters =
        u"12\u00B2 \u4E00 1" + std::u16string(1, char16_t{0xD800}) + u" -" + std::u16string(1, char16_t{0xDC00});
    ArgumentText = parameters.c_str();
    EXPECT_EQ(ParameterValue(1), 12);
    EXPECT_EQ(ParameterValue(2), 0);
    EXPECT_EQ(ParameterValue(3), 1);
    EXPECT_EQ(ParameterValue(4), 0);
}

}  // namespace
