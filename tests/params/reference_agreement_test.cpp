#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>

#include "decimal_reference.h"
#include "params/number_reading.h"

// Tethra's number reading held against an exact reference: first the
// reference against the documented results, then the production reader
// against the reference.

// Kept to this file (but outside the unnamed namespace, where argument-
// dependent lookup finds it) so that no other test's printer clashes.
static std::ostream& operator<<(std::ostream& out, const ReadingValue& value) {
    return out << (value.negative ? "-" : "+") << value.significand << " * 2^" << value.exponent;
}

namespace {

constexpr std::uint64_t TopBit = std::uint64_t{1} << 63;
constexpr std::int32_t OutOfRange = INT32_MIN;

ReferenceReading Reference(std::string_view text) {
    return ReferenceReadNumber(text.data(), text.size());
}

// The production reader on an exactly sized copy, so that a sanitizer build
// sees a read past the end.
ReadingValue Production(std::string_view text) {
    const std::string copy(text);
    return ReadNumber(copy.data(), copy.size());
}

void ExpectAgreement(std::string_view text) {
    SCOPED_TRACE(::testing::Message() << "text \"" << std::string(text) << "\"");
    const ReferenceReading expected = Reference(text);
    const ReadingValue value = Production(text);
    if (expected.valueFixed) {
        EXPECT_TRUE(SameReadingValue(value, expected.value)) << value << " where " << expected.value;
    }
    EXPECT_EQ(RoundToInt32(value), expected.result);
}

struct StatedCase {
    std::string_view text;
    std::int32_t result;
};

// The documented edge cases of the number reading, text and stored value.
constexpr StatedCase StatedCases[] = {
    // Rounding, halves to even.
    {"1.5", 2}, {"2.5", 2}, {"3.5", 4}, {"-0.5", 0}, {"-1.5", -2}, {"1920.7", 1921}, {"-1920.5", -1920},
    {"9.5e0", 10},
    // Signs, points and leading zeros.
    {"+5", 5}, {"-0", 0}, {".5", 0}, {"5.", 5}, {"000012.5", 12}, {"0.0012e3", 1},
    // Exponents.
    {"1e3", 1000}, {"1E-3", 0}, {"2d2", 200}, {"1e", 1}, {"1e+", 1},
    // Text that ends the number, or holds none.
    {"1920px", 1920}, {"1,5", 1}, {"0x10", 0}, {"--5", 0}, {"-&H10", 0}, {"abc", 0}, {"-", 0}, {".", 0},
    {"\t7", 7}, {"\r7", 7}, {"\n7", 7},
    // Radix forms and their sign table.
    {"&H780", 1920}, {"&h780", 1920}, {"&B11110000000", 1920}, {"&O3600", 1920}, {"&Q3600", 1920},
    {"&3600", 1920},
    {"&HFFFF", -1}, {"&H0FFFF", 65535}, {"&HFFFF&", 65535}, {"&HFFFF%", -1}, {"&HFFFF?", 65535},
    {"&H8000", -32768}, {"&H10000", 65536},
    {"&HFFFFFFFF", -1}, {"&HFFFFFFFF&", -1}, {"&H80000000", OutOfRange}, {"&H0FFFFFFFF", OutOfRange},
    {"&HFFFFFFFF&&", OutOfRange},
    {"&", 0}, {"&H", 0}, {"&8", 0}, {"&HG", 0}, {"&H1G", 1}, {"&B102", 2},
    {"&HFFFFFFFFFFFFFFFF", -1}, {"&HFFFFFFFFFFFFFFFF?", 0}, {"&H10000000000000000", 0},
    // The ends of the signed 32-bit range.
    {"2147483647", 2147483647}, {"2147483647.4", 2147483647}, {"2147483647.5", OutOfRange},
    {"3000000000", OutOfRange}, {"-3000000000", OutOfRange}, {"-2147483648.5", OutOfRange},
    {"1e4932", OutOfRange}, {"1e-99999", 0}, {"1e65536", OutOfRange},
    // Eighteen significant digits: what follows acts as zeros, and the
    // 64-bit significand keeps near-halves apart from the halves.
    {"0.50000000000000000001", 0}, {"2.50000000000000001", 3}, {"3.49999999999999999", 3},
};

TEST(DecimalReference, GivesTheDocumentedResults) {
    for (const StatedCase& c : StatedCases) {
        EXPECT_EQ(Reference(c.text).result, c.result) << "text \"" << std::string(c.text) << "\"";
    }
}

TEST(ReferenceAgreement, OnTheDocumentedCases) {
    for (const StatedCase& c : StatedCases) {
        ExpectAgreement(c.text);
    }
}

struct ExactCase {
    std::string_view text;
    ReadingValue value;
};

// Reading values worked out by hand (or, for the long significands, with
// exact fractions): each tests one step of the rounding to 64 bits.
constexpr ExactCase ExactCases[] = {
    {"0.5", {false, TopBit, -64}},
    {"1920", {false, std::uint64_t{1920} << 53, -53}},
    // The x87 extended constant for 0.1: 0xCCCCCCCCCCCCCCCD * 2^-67, rounded up.
    {"0.1", {false, 0xCCCCCCCCCCCCCCCD, -67}},
    // 3 * 5^27 has 65 bits and is odd, so 3e27 lies exactly halfway between
    // two significands; the even one, ...188, is taken.
    {"3e27", {false, 11175870895385742188U, 28}},
    // 10^27 = 5^27 * 2^27, and 5^27 fits in 63 bits: exact.
    {"1e27", {false, std::uint64_t{7450580596923828125} << 1, 26}},
    {"2.5", {false, std::uint64_t{5} << 61, -62}},
    {"2.50000000000000001", {false, 11529215046068469806U, -62}},
    {"-1920.5", {true, std::uint64_t{3841} << 52, -53}},
    // From a decimal position of 4933 on, the magnitude is 2^127.
    {"1e4933", {false, TopBit, 64}},
    {"-0.1e4934", {true, TopBit, 64}},
    {"1e-4934", {false, 0, 0}},
    {"-0", {true, 0, 0}},
    {"&HFFFF", {true, TopBit, -63}},
    {"&HFFFFFFFF&&", {false, 0xFFFFFFFF00000000, -32}},
    {"&H8000000000000000", {true, TopBit, 0}},
};

TEST(DecimalReference, GivesExactReadingValues) {
    for (const ExactCase& c : ExactCases) {
        const ReferenceReading reading = Reference(c.text);
        EXPECT_TRUE(reading.valueFixed) << "text \"" << std::string(c.text) << "\"";
        EXPECT_TRUE(SameReadingValue(reading.value, c.value))
            << "text \"" << std::string(c.text) << "\": " << reading.value << " where " << c.value;
    }
}

TEST(ReferenceAgreement, OnExactReadingValues) {
    for (const ExactCase& c : ExactCases) {
        ExpectAgreement(c.text);
    }
}

// Every scale of the exact range, 10^-27 to 10^27, and the first ones past
// it, where only the result is fixed: with eighteen digits before the point
// the exponent written is the scale itself.
TEST(ReferenceAgreement, AtEveryScaleAroundTheExactRange) {
    for (int scale = -30; scale <= 30; ++scale) {
        for (const std::string_view digits : {"100000000000000000", "123456789012345678", "999999999999999999"}) {
            ExpectAgreement(std::string(digits) + "e" + std::to_string(scale));
        }
    }
}

struct RoundingCase {
    ReadingValue value;
    std::int32_t result;
};

// Reading values near the halves and the ends of the range, some of which
// no short text produces.
constexpr RoundingCase RoundingCases[] = {
    {{false, 0, 0}, 0},
    {{true, 0, 0}, 0},
    {{false, TopBit, -64}, 0},                       // 0.5
    {{false, 0xFFFFFFFFFFFFFFFF, -65}, 0},           // just below 0.5
    {{false, TopBit + 1, -64}, 1},                   // just above 0.5
    {{false, 0xFFFFFFFFFFFFFFFF, -64}, 1},           // just below 1
    {{false, std::uint64_t{3} << 62, -63}, 2},       // 1.5
    {{true, std::uint64_t{3} << 62, -63}, -2},       // -1.5
    {{true, std::uint64_t{5} << 61, -62}, -2},       // -2.5
    {{false, TopBit, -1000}, 0},
    {{false, TopBit, 16000}, OutOfRange},
    {{false, TopBit, -32}, OutOfRange},              // 2^31
    {{true, TopBit, -32}, OutOfRange},               // -2^31, in range
    {{false, 0xFFFFFFFE00000000, -33}, 2147483647},  // 2^31 - 1
    {{true, 0xFFFFFFFE00000000, -33}, -2147483647},
    {{false, 0xFFFFFFFF00000000, -33}, OutOfRange},  // 2^31 - 0.5, to the even 2^31
    {{true, 0xFFFFFFFF00000000, -33}, OutOfRange},   // -(2^31 - 0.5), to -2^31
    {{true, 0xFFFFFFFD00000000, -33}, -2147483646},  // -(2^31 - 1.5), to the even -(2^31 - 2)
    {{false, TopBit, 0}, OutOfRange},
};

TEST(DecimalReference, RoundsToInt32) {
    for (const RoundingCase& c : RoundingCases) {
        EXPECT_EQ(ReferenceRoundToInt32(c.value), c.result) << c.value;
    }
}

TEST(ReferenceAgreement, OnRounding) {
    for (const RoundingCase& c : RoundingCases) {
        EXPECT_EQ(RoundToInt32(c.value), ReferenceRoundToInt32(c.value)) << c.value;
    }
}

TEST(ReferenceAgreement, OnEverySeedOfTheNumberFuzzer) {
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

}  // namespace
