/*
 * Checks the two text constants unit by unit: the usage text must match exactly, while the title
 * is held only to its opening, a minimum length and printable ASCII.
 */
#include "main/fixed_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Copied up to the first null unit, so a null inside the array would shorten the string.
const std::u16string Usage(UsageText);
const std::u16string Title(TitleText);

TEST(UsageTextTest, IsTheFourLinesJoinedByCarriageReturns) {
    const std::u16string lines[] = {
        u"Please start with 'X Y WIDTH HEIGHT' as parameter",
        u"- 'X'/'Y' equals StartCoordinate",
        u"- WIDTH/HEIGHT for width and height of Window to trap mouse into",
        u"example: tethra.exe 0 0 1920 1080",
    };
    EXPECT_EQ(lines[0].size(), 49u);
    EXPECT_EQ(lines[1].size(), 32u);
    EXPECT_EQ(lines[2].size(), 64u);
    EXPECT_EQ(lines[3].size(), 33u);
    // The doubled return leaves an empty line before the example.
    EXPECT_EQ(Usage, lines[0] + u"\r" + lines[1] + u"\r" + lines[2] + u"\r\r" + lines[3]);
}

TEST(UsageTextTest, Has182CharactersAndNoLineFeed) {
    // 49 + 32 + 64 + 33 = 178 units, plus four carriage returns.
    EXPECT_EQ(Usage.size(), 182u);
    EXPECT_EQ(sizeof(UsageText) / sizeof(UsageText[0]), 183u);  // and its terminator
    EXPECT_EQ(Usage.find(u'\n'), std::u16string::npos);
}

TEST(TitleTextTest, OpensWithTheNameAndCreditsTheAuthorInAscii) {
    EXPECT_EQ(Title.substr(0, 6), u"Tethra");
    EXPECT_GT(Title.size(), 7u);
    // Stricter than the usage text: even a carriage return fails here.
    for (const char16_t unit : Title) {
        EXPECT_GE(unit, 0x20) << "control character in the title";
        EXPECT_LT(unit, 0x7F) << "non-ASCII character in the title";
    }
}

TEST(FixedTextsTest, AreSevenBitAscii) {
    for (const char16_t unit : Usage) {
        EXPECT_TRUE(unit == u'\r' || (unit >= 0x20 && unit < 0x7F)) << static_cast<int>(unit);
    }
}

}  // namespace
