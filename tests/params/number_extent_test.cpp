/*
 * Checks how many bytes of a text MeasureNumber counts as the number, and that this extent agrees
 * with what ReadNumber makes of the same text. A table pins down exact extents.
 * ExpectConsistentWithTheReading then applies rules needing no expected value, first to the files
 * of a corpus directory, then to short texts generated from the bytes that matter to the grammar.
 */
#include "params/number_extent.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "params/decimal_reference.h"
#include "params/number_reading.h"

namespace {

struct ExtentCase {
    // The count in used runs from the start of the text, so leading white space is included: "\t7"
    // takes 2 bytes, while "7\t" takes 1.
    std::string text;
    bool found;
    std::size_t used;
};

TEST(MeasureNumber, SaysHowMuchOfTheTextTheReadingTakes) {
    const ExtentCase rows[] = {
        // Wholly numbers.
        {"1920", true, 4},
        {"-100", true, 4},
        {"1920.7", true, 6},
        {".4", true, 2},
        {"5.", true, 2},
        {"1.92e3", true, 6},
        {"1e", true, 2},
        {"1e+", true, 3},
        {"2d2", true, 3},
        {"000", true, 3},
        {"-0", true, 2},
        {"\t7", true, 2},
        {"&H780", true, 5},
        {"&3600", true, 5},
        {"&HFFFF&", true, 7},
        {"&HFFFFFFFF&&", true, 12},
        {"&HFFFF%", true, 7},
        {"&HFFFF???", true, 9},
        // A number, then bytes the reading ignores.
        {"0x780", true, 1},
        {"1920px", true, 4},
        {"12,5", true, 2},
        {"1.2.3", true, 3},
        {"--5", false, 0},
        {"1e5x", true, 3},
        {"&H1G", true, 3},
        {"&B102", true, 4},
        {"&HFFFF&&&", true, 8},
        {"&HFFFF????", true, 9},
        {"7\t", true, 1},
        // No number at all.
        {"", false, 0},
        {"   ", false, 0},
        {"abc", false, 0},
        {"-", false, 0},
        {".", false, 0},
        {"&", false, 0},
        {"&H", false, 0},
        {"&8", false, 0},
        {"-&H10", false, 0},
        {"e5", false, 0},
        // Past 64 bits the reading gives up and reads 0.
        {"&H10000000000000000", false, 0},
    };
    for (const ExtentCase& row : rows) {
        SCOPED_TRACE("\"" + row.text + "\"");
        const NumberExtent extent = MeasureNumber(row.text.data(), row.text.size());
        EXPECT_EQ(extent.found, row.found);
        // The extent is compared only for rows that hold a number; the 0 in the other rows is a
        // filler and is not checked.
        if (row.found) {
            EXPECT_EQ(extent.used, row.used);
        }
    }
}

// What the extent promises of the reading: without a number the text reads
// as 0; with one, the bytes past the extent change nothing.
void ExpectConsistentWithTheReading(std::string_view text) {
    const NumberExtent extent = MeasureNumber(text.data(), text.size());
    const ReadingValue whole = ReadNumber(text.data(), text.size());
    if (!extent.found) {
        // Only the significand is compared, since a zero may carry a sign: the reference reads a
        // lone "-" as negative zero.
        EXPECT_EQ(whole.significand, 0U) << "\"" << text << "\" reads as a number";
        return;
    }
    // Has to stop the check on failure, because the lines below read extent.used bytes from text.
    ASSERT_LE(extent.used, text.size());
    EXPECT_TRUE(SameReadingValue(ReadNumber(text.data(), extent.used), whole)) << "\"" << text << "\"";
    // Measuring the cut text again must give the same extent: "1.2.3" takes 3 bytes, and "1.2"
    // alone must take 3 as well.
    EXPECT_EQ(MeasureNumber(text.data(), extent.used).used, extent.used) << "\"" << text << "\"";
}

TEST(MeasureNumber, AgreesWithTheReadingOnEverySeedOfTheNumberFuzzer) {
    const std::filesystem::path corpus = TETHRA_NUMBER_CORPUS;
    bool anySeed = false;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(corpus)) {
        // Binary mode keeps the bytes as stored, so line ends reach the reader untranslated.
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        SCOPED_TRACE(entry.path().filename().string());
        ExpectConsistentWithTheReading(text);
        anySeed = true;
    }
    // With an empty directory the loop would check nothing and the test would still pass.
    EXPECT_TRUE(anySeed) << corpus;
}

// Every text of up to four bytes from the bytes that steer the grammar.
TEST(MeasureNumber, AgreesWithTheReadingOnEveryShortTextOfTheGrammarsBytes) {
    constexpr std::string_view Alphabet = "01.+-eE&Hh?%x";
    std::string text;
    // A lambda cannot call itself by name, so it receives itself as self. The check comes before
    // the depth test, so shorter texts and the empty one are covered too: 1 + 13 + 169 + 2197 +
    // 28561 = 30941 texts.
    const auto visit = [&](const auto& self, std::size_t depth) -> void {
        ExpectConsistentWithTheReading(text);
        if (depth == 4) {
            return;
        }
        for (const char c : Alphabet) {
            text.push_back(c);
            self(self, depth + 1);
            // Undoes the push, so text is again the shared prefix when the next byte is tried.
            text.pop_back();
        }
    };
    visit(visit, 0);
}

}  // namespace
