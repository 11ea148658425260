/*
 * Pins the usage text as a terminal shows it: five command forms open it in a fixed order, one to
 * a line, and it holds a worked example and a pointer to the monitor list. Lines splits the text
 * for the tests that look at single lines.
 */
#include "linux/usage_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A final line feed adds no empty entry: "a\nb\n" gives a and b. Without one, end is npos, substr
// takes the rest and the loop ends.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

TEST(NativeUsageTextTest, NamesEveryFormInItsOwnLine) {
    const std::vector<std::string> lines = Lines(NativeUsageText());
    const char* const forms[] = {"tethra X Y WIDTH HEIGHT ", "tethra --list-monitors ", "tethra --monitor NAME ",
                                 "tethra --help ", "tethra --version "};
    ASSERT_GE(lines.size(), std::size(forms));
    // Form i must stand in line i, so reordering the usage text means reordering the array.
    for (std::size_t i = 0; i < std::size(forms); ++i) {
        EXPECT_NE(lines[i].find(forms[i]), std::string::npos) << forms[i];
    }
}

TEST(NativeUsageTextTest, GivesTheExampleForOneFullHdMonitorAndPointsAtTheList) {
    const std::string text = NativeUsageText();
    EXPECT_NE(text.find("tethra 0 0 1919 1079 keeps the pointer on\none 1920 x 1080 monitor"), std::string::npos);
    // Width and height in a command are one less than the monitor's pixels, so the full size must
    // not appear as arguments.
    EXPECT_EQ(text.find("1920 1080"), std::string::npos);
    EXPECT_NE(text.find("tethra --list-monitors prints the command for each"), std::string::npos);
}

TEST(NativeUsageTextTest, FitsATerminalAndEndsWithOneLineFeed) {
    const std::string text = NativeUsageText();
    EXPECT_EQ(text.find('\r'), std::string::npos);
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_NE(text[text.size() - 2], '\n');
    for (const std::string& line : Lines(text)) {
        EXPECT_LE(line.size(), 80U) << line;
    }
}

}  // namespace
