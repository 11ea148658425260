/*
 * Checks the stop window's label, its full size and its centred position in one place, using plain
 * loops over local tables. Sizes come from measured rectangles, and the position depends on the
 * size it is given, here mostly that of a typical frame.
 */
#include "ui/stop_window_shape.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StopLabelTest, SaysHowToStop) {
    EXPECT_EQ(std::u16string(StopLabelText), u"close this Window to stop!");
}

TEST(StopLabelTest, FillsTheClientAreaRightOfItsMargin) {
    EXPECT_EQ(StopLabelWidth, 200);
    EXPECT_EQ(StopLabelHeight, 18);
}

// The frame's share is the window's extent less the client's, and is added to 260 by 20. For
// TypicalFrame that is 406 - 390 = 16 and 72 - 33 = 39, giving 276 by 59; where the window lies
// does not matter.
TEST(StopWindowFullSizeTest, GivesAClientAreaOf260By20) {
    struct Case {
        const char* name;
        PixelRect client;
        PixelRect window;
        PixelSize expected;
    };
    const Case cases[] = {
        // The client area is first made in dialog units, here 390 x 33 pixels,
        // inside a frame that adds 16 pixels across and 39 down.
        {"TypicalFrame", {0, 0, 390, 33}, {100, 200, 506, 272}, {276, 59}},
        {"NoFrame", {0, 0, 390, 33}, {5, 7, 395, 40}, {260, 20}},
        {"OffScreenWindow", {0, 0, 390, 33}, {-500, -300, -94, -228}, {276, 59}},
        {"ThickFrame", {0, 0, 520, 40}, {0, 0, 560, 110}, {300, 90}},
    };
    for (const Case& c : cases) {
        // All rows share one test, so the trace is what tells which of them failed.
        SCOPED_TRACE(c.name);
        const PixelSize size = StopWindowFullSize(c.client, c.window);
        EXPECT_EQ(size.width, c.expected.width);
        EXPECT_EQ(size.height, c.expected.height);
    }
}

// Halves are dropped: (1040 - 59) / 2 = 490.5 gives 490. In the last row -3000 wraps to
// 4294964296; less 276 and halved, that is 2147482010. The comparison with the size must be
// unsigned as well, or this row would give 0.
TEST(CentreInWorkAreaTest, PlacesTheWindowHere) {
    struct Case {
        const char* name;
        PixelRect workArea;
        PixelSize size;
        Position expected;
    };
    const Case cases[] = {
        {"HalfPixelDropped", {0, 0, 1920, 1040}, {276, 59}, {822, 490}},
        {"LeftEdgeAddsToTheSum", {100, 0, 1920, 1040}, {276, 59}, {872, 490}},
        {"ExactFit", {0, 0, 276, 59}, {276, 59}, {0, 0}},
        {"NarrowerThanWindow", {0, 0, 200, 1040}, {276, 59}, {0, 490}},
        {"LowerThanWindow", {0, 0, 1920, 40}, {276, 59}, {822, 0}},
        {"SmallerEverywhere", {10, 10, 100, 20}, {276, 59}, {0, 0}},
        // A sum below zero is a huge unsigned number, not one below the size.
        {"NegativeSumIsUnsigned", {-3000, 0, 0, 1040}, {276, 59}, {2147482010, 490}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Position at = CentreInWorkArea(c.workArea, c.size);
        EXPECT_EQ(at.x, c.expected.x);
        EXPECT_EQ(at.y, c.expected.y);
    }
}

}  // namespace
