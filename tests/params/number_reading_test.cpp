#include "params/number_reading.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace {

struct NumberCase {
    std::string_view text;
    std::int32_t stored;
};

std::int32_t Stored(std::string_view text) {
    // An exactly sized copy, so a read past the end shows under the sanitizers.
    const std::string copy(text);
    return RoundToInt32(ReadNumber(copy.data(), copy.size()));
}

void ExpectStored(const NumberCase& c) {
    EXPECT_EQ(Stored(c.text), c.stored) << "text: \"" << c.text << "\"";
}

constexpr std::int32_t Min = -2147483647 - 1;

TEST(NumberReading, RoundsHalvesToEven) {
    const NumberCase cases[] = {
        {"1.5", 2},       {"2.5", 2},        {"3.5", 4},     {"-0.5", 0},       {"-1.5", -2},
        {"-2.5", -2},     {"0.5", 0},        {"1920.7", 1921}, {"-1920.5", -1920}, {"9.5e0", 10},
        {"0.49999", 0},   {"0.50001", 1},    {"1920.5", 1920}, {"1921.5", 1922},
    };
    for (const auto& c : cases) ExpectStored(c);
}

TEST(NumberReading, SignsPointsAndLeadingZeros) {
    const NumberCase cases[] = {
        {"+5", 5},        {"-0", 0},     {".5", 0},      {"5.", 5},        {"000012.5", 12},
        {"0.0012e3", 1},  {"-7", -7},    {"00", 0},      {"0.000", 0},     {"1920", 1920},
        {"\t7", 7},       {"\r\n 7", 7}, {"  -12", -12}, {"\v7", 0},       {"1.2.3", 1},
    };
    for (const auto& c : cases) ExpectStored(c);
}

TEST(NumberReading, Exponents) {
    const NumberCase cases[] = {
        {"1e3", 1000},     {"1E-3", 0},      {"2d2", 200},      {"2D+2", 200},    {"1e", 1},
        {"1e+", 1},        {"1e-", 1},       {"15e-1", 2},      {"25e-1", 2},     {"1920e0", 1920},
        {".1920e4", 1920}, {"192000e-2", 1920}, {"1e9", 1000000000}, {"1e10", Min},
        {"5e-1", 0},       {"1e3x", 1000},   {"1e 3", 1},
    };
    for (const auto& c : cases) ExpectStored(c);
}

TEST(NumberReading, StopsAtWhatCannotContinueANumber) {
    const NumberCase cases[] = {
        {"1920px", 1920}, {"1,5", 1}, {"0x10", 0}, {"--5", 0}, {"+-5", 0}, {"-&H10", 0},
        {"abc", 0},       {"-", 0},   {".", 0},    {"", 0},    {"   ", 0}, {"e5", 0},
        {".e5", 0},       {"x1", 0},
    };
    for (const auto& c : cases) ExpectStored(c);
}

TEST(NumberReading, KeepsEighteenSignificantDigits) {
    const NumberCase cases[] = {
        // The 21st digit is dropped, leaving exactly one half.
        {"0.50000000000000000001", 0},
        {"0.5000000000000000001", 0},
        {"2.500000000000000001", 2},
        // Eighteen digits: a 53-bit significand would make these 2.5 and 3.5.
        {"2.50000000000000001", 3},
        {"3.49999999999999999", 3},
        // Digits beyond the 18th still move the point, as zeros.
        {"1920000000000000000000e-19", 192},
        {"0000000000000000000001920", 1920},
        {"1.999999999999999999999", 2},
        {"1234567890123456789e-16", 123},
    };
    for (const auto& c : cases) ExpectStored(c);
}

TEST(NumberReading, OutOfRangeBecomesTheSmallestInteger) {
    const NumberCase cases[] = {
        {"2147483647", 2147483647}, {"2147483647.4", 2147483647}, {"2147483647.5", Min},
        {"3000000000", Min},        {"-3000000000", Min},         {"-2147483648", Min},
        {"-2147483648.5", Min},     {"-2147483647.5", Min},       {"-2147483646.5", -2147483646},
        {"1e4932", Min},            {"1e-99999", 0},              {"1e65536", Min},
        {"1e99999999999999999999", Min}, {"-1e65536", Min},       {"1e-4932", 0},
        {"123456789012345678901234567890", Min},
    };
    for (const auto& c : cases) ExpectStored(c);
}

TEST(NumberReading, RadixForms) {
    const NumberCase cases[] = {
        {"&H780", 1920}, {"&h780", 1920}, {"&B11110000000", 1920}, {"&O3600", 1920},
        {"&Q3600", 1920}, {"&3600", 1920}, {"&o3600", 1920}, {"&q3600", 1920}, {"&b11110000000", 1920},
        {"&", 0}, {"&H", 0}, {"&8", 0}, {"&HG", 0}, {"&H1G", 1}, {"&B102", 2}, {" &H10", 16},
        {"&hff", 255}, {"&HfF", 255}, {"&Hz", 0},
    };
    for (const auto& c : cases) ExpectStored(c);
}

// Without a suffix or a leading zero, four hex digits are a 16-bit integer
// and eight a 32-bit one.
TEST(NumberReading, RadixSignRule) {
    const NumberCase cases[] = {
        {"&HFFFF", -1},         {"&H0FFFF", 65535},        {"&HFFFF&", 65535},     {"&HFFFF%", -1},
        {"&HFFFF?", 65535},     {"&H8000", -32768},        {"&H7FFF", 32767},      {"&H10000", 65536},
        {"&HFFFFFFFF", -1},     {"&HFFFFFFFF&", -1},       {"&H80000000", Min},    {"&H7FFFFFFF", 2147483647},
        {"&H0FFFFFFFF", Min},   {"&HFFFFFFFF&&", Min},     {"&HFFFF&&", 65535},    {"&HFFFF??", 65535},
        {"&HFFFFFFFFFFFFFFFF", -1}, {"&HFFFFFFFFFFFFFFFF?", 0}, {"&H10000000000000000", 0},
        {"&HFFFFFFFFFFFFFFFE", -2}, {"&H00000000FFFFFFFF", Min}, {"&H8000x", -32768},
        {"&H0FFFFFFFFFFFFFFFF", -1}, {"&HFFFFFFFFFFFFFFFF&&", -1}, {"&H1FFFF", 131071},
        {"&H1FFFFFFFF", Min},    {"&B1111111111111111", -1}, {"&177777", -1},
    };
    for (const auto& c : cases) ExpectStored(c);
}

// Ties at the 64th bit of the significand go to the even neighbour. Each
// text is an 18-digit mantissa times 100 that lies exactly halfway between
// two 64-bit significands (times 2^3).
TEST(NumberReading, ReadingValueRoundsOnceToSixtyFourBits) {
    struct ValueCase {
        std::string_view text;
        std::uint64_t significand;
        std::int32_t exponent;
    };
    const ValueCase cases[] = {
        {"73786976294838206500", UINT64_C(0x8000000000000004), 3},  // halfway, even: down
        {"73786976294838206700", UINT64_C(0x800000000000001E), 3},  // halfway, odd: up
        {"73786976294838206600", UINT64_C(0x8000000000000011), 3},  // below halfway
        {"1920", UINT64_C(0xF000000000000000), -53},
        {"0.5", UINT64_C(0x8000000000000000), -64},
        {"&HFFFFFFFFFFFFFFFF?", 0, 0},
    };
    for (const auto& c : cases) {
        const std::string copy(c.text);
        const ReadingValue value = ReadNumber(copy.data(), copy.size());
        EXPECT_FALSE(value.negative) << c.text;
        EXPECT_EQ(value.significand, c.significand) << c.text;
        if (c.significand != 0) {
            EXPECT_EQ(value.exponent, c.exponent) << c.text;
        }
    }
}

TEST(NumberReading, NegativeZeroStoresZero) {
    const std::string text = "-0.0";
    const ReadingValue value = ReadNumber(text.data(), text.size());
    EXPECT_TRUE(value.negative);
    EXPECT_EQ(value.significand, 0U);
    EXPECT_EQ(RoundToInt32(value), 0);
}

TEST(NumberReading, HugeMagnitudeIsTwoToThe127th) {
    const std::string text = "-1e5000";
    const ReadingValue value = ReadNumber(text.data(), text.size());
    EXPECT_TRUE(value.negative);
    EXPECT_EQ(value.significand, UINT64_C(0x8000000000000000));
    EXPECT_EQ(value.exponent, 64);
}

TEST(NumberReading, ReadsNoFurtherThanTheLengthGiven) {
    const char text[] = "1234";
    EXPECT_EQ(RoundToInt32(ReadNumber(text, 2)), 12);
    EXPECT_EQ(RoundToInt32(ReadNumber(text, 0)), 0);
    const char radix[] = "&HFF";
    EXPECT_EQ(RoundToInt32(ReadNumber(radix, 3)), 15);
}

TEST(NumberReading, LongTextsAreNotLimited) {
    // A million zeros after the point still place the digit correctly.
    std::string tiny = "0." + std::string(1000000, '0') + "5";
    EXPECT_EQ(Stored(tiny), 0);
    std::string wide = "1" + std::string(30, '0') + "e-27";
    EXPECT_EQ(Stored(wide), 1000);
    std::string huge = "1" + std::string(1000000, '0');
    EXPECT_EQ(Stored(huge), Min);
    std::string exponent = "7e-" + std::string(100000, '9');
    EXPECT_EQ(Stored(exponent), 0);
}

TEST(NumberReading, ExponentSaturatesAtFourDigits) {
    // 1.5 times 10^-9999: an exponent of 9999 brings it back to 1.5, and so
    // does 10003, which is taken as 9999 (unsaturated it would read 15000).
    const std::string fraction = "0." + std::string(9998, '0') + "15";
    EXPECT_EQ(Stored(fraction + "e9999"), 2);
    EXPECT_EQ(Stored(fraction + "e10003"), 2);
    EXPECT_EQ(Stored(fraction + "e+00000000000000009999"), 2);
    EXPECT_EQ(Stored(fraction + "e9998"), 0);
}

}  // namespace
