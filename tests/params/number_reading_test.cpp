#include "params/number_reading.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "params/decimal_reference.h"

// The number reading, held to the documented results and to an exact
// reference at once: every row is checked against both, so the reference
// answers for the documented results and the reader for the reference.

// Kept to this file (but outside the unnamed namespace, where argument-
// dependent lookup finds it) so that no other test's printer clashes.
static std::ostream& operator<<(std::ostream& out, const ReadingValue& value) {
    return out << (value.negative ? "-" : "+") << value.significand << " * 2^" << value.exponent;
}

namespace {

constexpr std::uint64_t TopBit = std::uint64_t{1} << 63;
constexpr std::int32_t Min = INT32_MIN;

ReadingValue Value(bool negative, std::uint64_t significand, std::int32_t exponent) {
    return ReadingValue{negative, significand, exponent};
}

struct NumberCase {
    std::string text;
    std::int32_t stored;
    // The reading value worked out by hand (or, for the long significands,
    // with exact fractions), where a row tests a step of the rounding to 64
    // bits rather than the stored integer alone.
    std::optional<ReadingValue> value = std::nullopt;
};

// The text as a C++ literal would show it, shortened when it is long.
std::string Shown(std::string_view text) {
    std::string shown = "text \"";
    const std::size_t limit = 60;
    for (const char c : text.substr(0, limit)) {
        // clang-format off
        switch (c) {
        case '\t': shown += "\\t"; break;
        case '\r': shown += "\\r"; break;
        case '\n': shown += "\\n"; break;
        case '\v': shown += "\\v"; break;
        default: shown += c;
        }
        // clang-format on
    }
    shown += "\"";
    if (text.size() > limit) {
        shown += "... (" + std::to_string(text.size()) + " characters)";
    }
    return shown;
}

// The production reader on an exactly sized copy, so that a sanitizer build
// sees a read past the end.
ReadingValue Production(std::string_view text) {
    const std::string copy(text);
    return ReadNumber(copy.data(), copy.size());
}

ReferenceReading Reference(std::string_view text) {
    return ReferenceReadNumber(text.data(), text.size());
}

// Where the reference fixes the reading value, the reader must give that very
// value, not only the same integer.
void ExpectAgreement(std::string_view text) {
    const ReferenceReading expected = Reference(text);
    const ReadingValue value = Production(text);
    if (expected.valueFixed) {
        EXPECT_TRUE(SameReadingValue(value, expected.value)) << value << " where " << expected.value;
    }
    EXPECT_EQ(RoundToInt32(value), expected.result);
}

// 1.5 times 10^-9999, for the saturation of the exponent at four digits.
const std::string TinyFraction = "0." + std::string(9998, '0') + "15";

std::vector<NumberCase> NumberCases() {
    return {
        // Rounding, halves to even.
        {"1.5", 2},
        {"2.5", 2, Value(false, std::uint64_t{5} << 61, -62)},
        {"3.5", 4},
        {"-0.5", 0},
        {"-1.5", -2},
        {"-2.5", -2},
        {"0.5", 0, Value(false, TopBit, -64)},
        {"1920.7", 1921},
        {"-1920.5", -1920, Value(true, std::uint64_t{3841} << 52, -53)},
        {"9.5e0", 10},
        {"0.49999", 0},
        {"0.50001", 1},
        {"1920.5", 1920},
        {"1921.5", 1922},
        // The x87 extended constant for 0.1: 0xCCCCCCCCCCCCCCCD * 2^-67, rounded up.
        {"0.1", 0, Value(false, 0xCCCCCCCCCCCCCCCD, -67)},

        // Signs, points, leading zeros and leading white space.
        {"+5", 5},
        {"-0", 0, Value(true, 0, 0)},
        {"-0.0", 0, Value(true, 0, 0)},
        {".5", 0},
        {"5.", 5},
        {"000012.5", 12},
        {"0.0012e3", 1},
        {"-7", -7},
        {"00", 0},
        {"0.000", 0},
        {"1920", 1920, Value(false, std::uint64_t{1920} << 53, -53)},
        {"\t7", 7},
        {"\r7", 7},
        {"\n7", 7},
        {"\r\n 7", 7},
        {"  -12", -12},
        {"\v7", 0},
        {"1.2.3", 1},

        // Exponents.
        {"1e3", 1000},
        {"1E-3", 0},
        {"2d2", 200},
        {"2D+2", 200},
        {"1e", 1},
        {"1e+", 1},
        {"1e-", 1},
        {"15e-1", 2},
        {"25e-1", 2},
        {"1920e0", 1920},
        {".1920e4", 1920},
        {"192000e-2", 1920},
        {"1e9", 1000000000},
        {"1e10", Min},
        {"5e-1", 0},
        {"1e3x", 1000},
        {"1e 3", 1},
        // An exponent of 9999 brings 1.5 times 10^-9999 back to 1.5, and so
        // does 10003, which is taken as 9999 (unsaturated it would read 15000).
        {TinyFraction + "e9999", 2},
        {TinyFraction + "e10003", 2},
        {TinyFraction + "e+00000000000000009999", 2},
        {TinyFraction + "e9998", 0},

        // Text that ends the number, or holds none.
        {"1920px", 1920},
        {"1,5", 1},
        {"0x10", 0},
        {"--5", 0},
        {"+-5", 0},
        {"-&H10", 0},
        {"abc", 0},
        {"-", 0},
        {".", 0},
        {"", 0},
        {"   ", 0},
        {"e5", 0},
        {".e5", 0},
        {"x1", 0},

        // Eighteen significant digits. The 21st digit is dropped, leaving
        // exactly one half.
        {"0.50000000000000000001", 0},
        {"0.5000000000000000001", 0},
        {"2.500000000000000001", 2},
        // Eighteen digits: a 53-bit significand would make these 2.5 and 3.5.
        {"2.50000000000000001", 3, Value(false, 11529215046068469806U, -62)},
        {"3.49999999999999999", 3},
        // Digits beyond the 18th still move the point, as zeros.
        {"1920000000000000000000e-19", 192},
        {"0000000000000000000001920", 1920},
        {"1.999999999999999999999", 2},
        {"1234567890123456789e-16", 123},
        {"1" + std::string(30, '0') + "e-27", 1000},
        // A million zeros after the point still place the digit correctly.
        {"0." + std::string(1000000, '0') + "5", 0},

        // Ties at the 64th bit of the significand go to the even neighbour:
        // each is an 18-digit mantissa times 100 that lies exactly halfway
        // between two 64-bit significands (times 2^3), or just below.
        {"73786976294838206500", Min, Value(false, 0x8000000000000004, 3)},  // halfway, even: down
        {"73786976294838206700", Min, Value(false, 0x800000000000001E, 3)},  // halfway, odd: up
        {"73786976294838206600", Min, Value(false, 0x8000000000000011, 3)},  // below halfway
        // 3 * 5^27 has 65 bits and is odd, so 3e27 lies exactly halfway
        // between two significands; the even one, ...188, is taken.
        {"3e27", Min, Value(false, 11175870895385742188U, 28)},
        // 10^27 = 5^27 * 2^27, and 5^27 fits in 63 bits: exact.
        {"1e27", Min, Value(false, std::uint64_t{7450580596923828125} << 1, 26)},

        // The ends of the signed 32-bit range, and far beyond.
        {"2147483647", 2147483647},
        {"2147483647.4", 2147483647},
        {"2147483647.5", Min},
        {"3000000000", Min},
        {"-3000000000", Min},
        {"-2147483648", Min},
        {"-2147483648.5", Min},
        {"-2147483647.5", Min},
        {"-2147483646.5", -2147483646},
        {"1e4932", Min},
        {"1e-99999", 0},
        {"1e65536", Min},
        {"1e99999999999999999999", Min},
        {"-1e65536", Min},
        {"1e-4932", 0},
        {"123456789012345678901234567890", Min},
        {"1" + std::string(1000000, '0'), Min},
        {"7e-" + std::string(100000, '9'), 0},
        // From a decimal position of 4933 on, the magnitude is 2^127.
        {"1e4933", Min, Value(false, TopBit, 64)},
        {"-0.1e4934", Min, Value(true, TopBit, 64)},
        {"-1e5000", Min, Value(true, TopBit, 64)},
        {"1e-4934", 0, Value(false, 0, 0)},

        // Radix forms.
        {"&H780", 1920},
        {"&h780", 1920},
        {"&B11110000000", 1920},
        {"&O3600", 1920},
        {"&Q3600", 1920},
        {"&3600", 1920},
        {"&o3600", 1920},
        {"&q3600", 1920},
        {"&b11110000000", 1920},
        {"&", 0},
        {"&H", 0},
        {"&8", 0},
        {"&HG", 0},
        {"&H1G", 1},
        {"&B102", 2},
        {" &H10", 16},
        {"&hff", 255},
        {"&HfF", 255},
        {"&Hz", 0},

        // The radix sign rule: without a suffix or a leading zero, four hex
        // digits are a 16-bit integer and eight a 32-bit one.
        {"&HFFFF", -1, Value(true, TopBit, -63)},
        {"&H0FFFF", 65535},
        {"&HFFFF&", 65535},
        {"&HFFFF%", -1},
        {"&HFFFF?", 65535},
        {"&H8000", -32768},
        {"&H7FFF", 32767},
        {"&H10000", 65536},
        {"&HFFFFFFFF", -1},
        {"&HFFFFFFFF&", -1},
        {"&H80000000", Min},
        {"&H7FFFFFFF", 2147483647},
        {"&H0FFFFFFFF", Min},
        {"&HFFFFFFFF&&", Min, Value(false, 0xFFFFFFFF00000000, -32)},
        {"&HFFFF&&", 65535},
        {"&HFFFF??", 65535},
        {"&HFFFFFFFFFFFFFFFF", -1},
        {"&HFFFFFFFFFFFFFFFF?", 0, Value(false, 0, 0)},
        {"&H10000000000000000", 0},
        {"&HFFFFFFFFFFFFFFFE", -2},
        {"&H00000000FFFFFFFF", Min},
        {"&H8000x", -32768},
        {"&H0FFFFFFFFFFFFFFFF", -1},
        {"&HFFFFFFFFFFFFFFFF&&", -1},
        {"&H1FFFF", 131071},
        {"&H1FFFFFFFF", Min},
        {"&B1111111111111111", -1},
        {"&177777", -1},
        {"&H8000000000000000", Min, Value(true, TopBit, 0)},
    };
}

TEST(NumberReading, ReaderAndReferenceGiveTheStatedResults) {
    for (const NumberCase& c : NumberCases()) {
        SCOPED_TRACE(Shown(c.text));
        const ReferenceReading reference = Reference(c.text);
        EXPECT_EQ(reference.result, c.stored) << "by the reference";
        const ReadingValue value = Production(c.text);
        EXPECT_EQ(RoundToInt32(value), c.stored) << "by the reader";
        if (c.value) {
            EXPECT_TRUE(reference.valueFixed) << "by the reference";
            EXPECT_TRUE(SameReadingValue(reference.value, *c.value))
                << "by the reference: " << reference.value << " where " << *c.value;
            EXPECT_TRUE(SameReadingValue(value, *c.value)) << "by the reader: " << value << " where " << *c.value;
        }
        if (reference.valueFixed) {
            EXPECT_TRUE(SameReadingValue(value, reference.value))
                << "by the reader: " << value << " where the reference reads " << reference.value;
        }
    }
}

TEST(NumberReading, ReadsNoFurtherThanTheLengthGiven) {
    const char text[] = "1234";
    EXPECT_EQ(RoundToInt32(ReadNumber(text, 2)), 12);
    EXPECT_EQ(RoundToInt32(ReadNumber(text, 0)), 0);
    const char radix[] = "&HFF";
    EXPECT_EQ(RoundToInt32(ReadNumber(radix, 3)), 15);
}

TEST(NumberReading, AgreesWithTheReferenceOnEverySeedOfTheNumberFuzzer) {
    const std::filesystem::path corpus = TETHRA_NUMBER_CORPUS;
    bool anySeed = false;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(corpus)) {
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        SCOPED_TRACE(entry.path().filename().string());
        ExpectAgreement(text);
        anySeed = true;
    }
    // An empty or misplaced corpus would pass unnoticed.
    EXPECT_TRUE(anySeed) << corpus;
}

// Every scale of the exact range, 10^-27 to 10^27, and the first ones past
// it, where only the result is fixed: with eighteen digits before the point
// the exponent written is the scale itself.
TEST(NumberReading, AgreesWithTheReferenceAtEveryScaleAroundTheExactRange) {
    for (int scale = -30; scale <= 30; ++scale) {
        for (const std::string_view digits : {"100000000000000000", "123456789012345678", "999999999999999999"}) {
            const std::string text = std::string(digits) + "e" + std::to_string(scale);
            SCOPED_TRACE(text);
            ExpectAgreement(text);
        }
    }
}

// Reading values near the halves and the ends of the range, some of which
// no short text produces, rounded by both.
TEST(RoundToInt32, ReaderAndReferenceRoundTheseValues) {
    struct Case {
        ReadingValue value;
        std::int32_t result;
    };
    const Case cases[] = {
        {{false, 0, 0}, 0},
        {{true, 0, 0}, 0},
        {{false, TopBit, -64}, 0},                  // 0.5
        {{false, 0xFFFFFFFFFFFFFFFF, -65}, 0},      // just below 0.5
        {{false, TopBit + 1, -64}, 1},              // just above 0.5
        {{false, 0xFFFFFFFFFFFFFFFF, -64}, 1},      // just below 1
        {{false, std::uint64_t{3} << 62, -63}, 2},  // 1.5
        {{true, std::uint64_t{3} << 62, -63}, -2},  // -1.5
        {{true, std::uint64_t{5} << 61, -62}, -2},  // -2.5
        {{false, TopBit, -1000}, 0},
        {{false, TopBit, 16000}, Min},
        {{false, TopBit, -32}, Min},                     // 2^31
        {{true, TopBit, -32}, Min},                      // -2^31, in range
        {{false, 0xFFFFFFFE00000000, -33}, 2147483647},  // 2^31 - 1
        {{true, 0xFFFFFFFE00000000, -33}, -2147483647},
        {{false, 0xFFFFFFFF00000000, -33}, Min},         // 2^31 - 0.5, to the even 2^31
        {{true, 0xFFFFFFFF00000000, -33}, Min},          // -(2^31 - 0.5), to -2^31
        {{true, 0xFFFFFFFD00000000, -33}, -2147483646},  // -(2^31 - 1.5), to the even -(2^31 - 2)
        {{false, TopBit, 0}, Min},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.value);
        EXPECT_EQ(ReferenceRoundToInt32(c.value), c.result) << "by the reference";
        EXPECT_EQ(RoundToInt32(c.value), c.result) << "by the reader";
    }
}

}  // namespace
