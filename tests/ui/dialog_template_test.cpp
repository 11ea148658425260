/*
 * Compares the filled dialog template with the full list of 16-bit words expected, then checks its
 * alignment.
 */
#include "ui/dialog_template.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <vector>

namespace {

// Copies the whole array, so that the comparison covers its length as well as its contents: a
// missing or extra word at the end fails too.
std::vector<std::uint16_t> Units(const StopWindowTemplate& filled) {
    return std::vector<std::uint16_t>(std::begin(filled.units), std::end(filled.units));
}

TEST(StopWindowTemplateTest, HoldsExactlyTheseWords) {
    // clang-format off
    const std::vector<std::uint16_t> expected{
        1,      0xFFFF,                                  // dlgVer, signature
        0,      0,                                       // helpID
        0,      0,                                       // exStyle
        0x0854, 0x000A,                                  // style 0xA0854, low half first
        0,                                               // cDlgItems
        0,      0,      260, 20,                         // x, y, cx, cy
        0,      0,                                       // menu, windowClass
        u' ',   0,                                       // title
        8,      400,    0,                               // pointsize, weight, italic and charset
        u'M',   u'S',   u' ', u'S', u'a', u'n', u's', u' ', u'S', u'e', u'r', u'i', u'f', 0,
    };
    // clang-format on
    EXPECT_EQ(Units(FillStopWindowTemplate()), expected);
}

// Windows expects a dialog template to start on a 4-byte boundary, which an array of 16-bit units
// does not get by itself. The first check covers the type wherever it is placed, the second the
// address of the units inside it.
TEST(StopWindowTemplateTest, IsDoubleWordAligned) {
    EXPECT_EQ(alignof(StopWindowTemplate) % 4, 0u);
    const StopWindowTemplate filled = FillStopWindowTemplate();
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(filled.units) % 4, 0u);
}

}  // namespace
