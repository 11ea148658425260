/*
 * Pins the usage text byte for byte, then checks its line endings separately so that a line-ending
 * mistake fails under its own test.
 */
#include "x11/usage_text.h"

#include <gtest/gtest.h>

namespace {

TEST(NativeUsageTextTest, IsTheWindowsTextWithLineFeedsAndThisProgramsName) {
    EXPECT_EQ(NativeUsageText(),
              "Please start with 'X Y WIDTH HEIGHT' as parameter\n"
              "- 'X'/'Y' equals StartCoordinate\n"
              "- WIDTH/HEIGHT for width and height of Window to trap mouse into\n"
              "\n"
              "example: tethra 0 0 1920 1080\n");
}

TEST(NativeUsageTextTest, HasNoCarriageReturnAndEndsWithOneLineFeed) {
    const std::string text = NativeUsageText();
    EXPECT_EQ(text.find('\r'), std::string::npos);
    // Must be fatal: with fewer than two characters, size() - 2 below would wrap around and index
    // out of range.
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_NE(text[text.size() - 2], '\n');
}

}  // namespace
