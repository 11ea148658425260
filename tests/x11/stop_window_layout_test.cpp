/*
 * Checks the pixel arithmetic that sizes a labelled window and centres it on screen. The dpi sets
 * the font and the margins, the margins around the label give the client size, and the client size
 * plus the frame's extents is centred in the usable area. The rows hold literal values, so a wrong
 * result in one step does not disturb the tests of the others; only the client size test takes its
 * margins from StopLabelMargins.
 */
#include "x11/stop_window_layout.h"

#include <gtest/gtest.h>

#include <optional>

#include "ui/stop_window_layout.h"

namespace {

TEST(StopClientSizeTest, KeepsTheWindowsMarginsOnBothSidesOfTheLabel) {
    const PixelSize client = StopClientSize(PixelSize{170, 16}, StopLabelMargins(96));
    EXPECT_EQ(client.width, 60 + 170 + 60);
    EXPECT_EQ(client.height, 2 + 16 + 2);
}

struct ScaleCase {
    double dpi;
    const char* font;
    PixelSize margins;
};

TEST(StopLabelScaleTest, FollowsTheDpiAndIsTodaysAt96) {
    // Sizes scale by dpi / 96 and then round: at 120 the factor is 1.25, so 13 gives 16.25 and 16,
    // while 2 gives 2.5 and 3. At 48, 6.5 becomes 7.
    const ScaleCase rows[] = {
        {96, "DejaVu Sans:pixelsize=13:antialias=true", {60, 2}},
        {192, "DejaVu Sans:pixelsize=26:antialias=true", {120, 4}},
        // 1.5 times: 19.5 and 3 round to the nearest pixel, half away from 0.
        {144, "DejaVu Sans:pixelsize=20:antialias=true", {90, 3}},
        {120, "DejaVu Sans:pixelsize=16:antialias=true", {75, 3}},
        {48, "DejaVu Sans:pixelsize=7:antialias=true", {30, 1}},
    };
    for (const ScaleCase& row : rows) {
        EXPECT_EQ(StopLabelFontPattern(row.dpi), row.font) << row.dpi;
        const PixelSize margins = StopLabelMargins(row.dpi);
        EXPECT_EQ(margins.width, row.margins.width) << row.dpi;
        EXPECT_EQ(margins.height, row.margins.height) << row.dpi;
    }
}

struct AreaCase {
    const char* what;
    std::optional<PixelRect> workArea;
    PixelRect primary;
    PixelRect area;
};

TEST(PlacementAreaTest, IsTheWorkAreaCutToThePrimaryMonitor) {
    // Rectangles hold edges, not sizes, so the cut takes the larger left and top and the smaller
    // right and bottom. Where nothing is left of the work area, as with a right edge of 1000
    // against a monitor starting at 1024, the whole primary monitor is expected.
    const AreaCase rows[] = {
        {"no window manager", std::nullopt, {0, 0, 1920, 1080}, {0, 0, 1920, 1080}},
        {"panel at the bottom", PixelRect{0, 0, 1920, 1040}, {0, 0, 1920, 1080}, {0, 0, 1920, 1040}},
        // The work area spans both monitors; the primary one is on the right.
        {"two monitors", PixelRect{0, 30, 2944, 1080}, {1024, 0, 2944, 1080}, {1024, 30, 2944, 1080}},
        {"primary on the left", PixelRect{0, 0, 2944, 1050}, {0, 0, 1920, 1080}, {0, 0, 1920, 1050}},
        {"no overlap", PixelRect{0, 0, 1000, 700}, {1024, 0, 2944, 1080}, {1024, 0, 2944, 1080}},
        {"empty work area", PixelRect{0, 0, 0, 0}, {0, 0, 1920, 1080}, {0, 0, 1920, 1080}},
    };
    for (const AreaCase& row : rows) {
        const PixelRect area = PlacementArea(row.workArea, row.primary);
        EXPECT_EQ(area.left, row.area.left) << row.what;
        EXPECT_EQ(area.top, row.area.top) << row.what;
        EXPECT_EQ(area.right, row.area.right) << row.what;
        EXPECT_EQ(area.bottom, row.area.bottom) << row.what;
    }
}

struct FrameCase {
    const char* what;
    PixelRect area;
    PixelSize client;
    FrameExtents extents;
    Position frame;
};

TEST(StopFramePositionTest, CentresTheWholeFrameInTheArea) {
    // Half pixels go down: (1080 - 41) / 2 = 519.5 gives 519. The area's own corner is added, so
    // 1024 + 843 = 1867. A frame larger than the area starts at the area's corner instead of at a
    // negative offset.
    const FrameCase rows[] = {
        {"no frame", {0, 0, 1920, 1080}, {230, 17}, {0, 0, 0, 0}, {845, 531}},
        // 230 + 2 + 2 = 234 wide, 17 + 22 + 2 = 41 high.
        {"title bar and borders", {0, 0, 1920, 1080}, {230, 17}, {2, 2, 22, 2}, {843, 519}},
        {"panel on top", {0, 30, 1920, 1080}, {230, 17}, {2, 2, 22, 2}, {843, 534}},
        {"primary on the right", {1024, 0, 2944, 1080}, {230, 17}, {2, 2, 22, 2}, {1867, 519}},
        {"area smaller than the frame", {0, 0, 100, 20}, {230, 17}, {2, 2, 22, 2}, {0, 0}},
    };
    for (const FrameCase& row : rows) {
        EXPECT_EQ(StopFramePosition(row.area, row.client, row.extents), row.frame) << row.what;
    }
}

}  // namespace
