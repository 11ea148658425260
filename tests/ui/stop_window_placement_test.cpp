/*
 * Checks the two calculations that size and place the stop window, each with a table of named
 * cases run as separate tests. The first turns measured client and window rectangles into the full
 * window size, and the second turns a work area and such a size into the top left corner.
 */
#include "ui/stop_window_placement.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Both rectangles are given as left, top, right, bottom. Only their widths and heights count: in
// ThickFrame the frame takes 560 - 520 = 40 across and 110 - 40 = 70 down, so the size is 260 + 40
// by 20 + 70.
struct FullSizeCase {
    const char* name;
    PixelRect client;
    PixelRect window;
    PixelSize expected;
};

class StopWindowFullSizeTest : public testing::TestWithParam<FullSizeCase> {};

TEST_P(StopWindowFullSizeTest, GivesAClientAreaOf260By20) {
    const FullSizeCase& c = GetParam();
    const PixelSize size = StopWindowFullSize(c.client, c.window);
    EXPECT_EQ(size.width, c.expected.width);
    EXPECT_EQ(size.height, c.expected.height);
}

// The last argument names each test after its case. gtest needs these names to be unique within
// the table and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Frames, StopWindowFullSizeTest,
    testing::Values(
        // The client area is first made in dialog units, here 390 x 33 pixels,
        // inside a frame that adds 16 pixels across and 39 down.
        FullSizeCase{"TypicalFrame", {0, 0, 390, 33}, {100, 200, 506, 272}, {276, 59}},
        FullSizeCase{"NoFrame", {0, 0, 390, 33}, {5, 7, 395, 40}, {260, 20}},
        FullSizeCase{"OffScreenWindow", {0, 0, 390, 33}, {-500, -300, -94, -228}, {276, 59}},
        FullSizeCase{"ThickFrame", {0, 0, 520, 40}, {0, 0, 560, 110}, {300, 90}}),
    [](const testing::TestParamInfo<FullSizeCase>& testCase) { return std::string(testCase.param.name); });

// The corner is half of what remains when the size is taken from the sum of the two opposite
// edges: (100 + 1920 - 276) / 2 = 872. A sum smaller than the size gives 0.
struct CentreCase {
    const char* name;
    PixelRect workArea;
    PixelSize size;
    Position expected;
};

class CentreInWorkAreaTest : public testing::TestWithParam<CentreCase> {};

TEST_P(CentreInWorkAreaTest, PlacesTheWindowHere) {
    const CentreCase& c = GetParam();
    const Position at = CentreInWorkArea(c.workArea, c.size);
    EXPECT_EQ(at.x, c.expected.x);
    EXPECT_EQ(at.y, c.expected.y);
}

INSTANTIATE_TEST_SUITE_P(
    WorkAreas, CentreInWorkAreaTest,
    testing::Values(
        CentreCase{"HalfPixelDropped", {0, 0, 1920, 1040}, {276, 59}, {822, 490}},
        CentreCase{"LeftEdgeAddsToTheSum", {100, 0, 1920, 1040}, {276, 59}, {872, 490}},
        CentreCase{"ExactFit", {0, 0, 276, 59}, {276, 59}, {0, 0}},
        CentreCase{"NarrowerThanWindow", {0, 0, 200, 1040}, {276, 59}, {0, 490}},
        CentreCase{"LowerThanWindow", {0, 0, 1920, 40}, {276, 59}, {822, 0}},
        CentreCase{"SmallerEverywhere", {10, 10, 100, 20}, {276, 59}, {0, 0}},
        // A sum below zero is a huge unsigned number, not one below the size.
        CentreCase{"NegativeSumIsUnsigned", {-3000, 0, 0, 1040}, {276, 59}, {2147482010, 490}}),
    [](const testing::TestParamInfo<CentreCase>& testCase) { return std::string(testCase.param.name); });

}  // namespace
