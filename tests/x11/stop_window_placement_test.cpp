#include "x11/stop_window_placement.h"

#include <gtest/gtest.h>

#include <optional>

#include "geometry.h"

namespace {

TEST(StopClientSizeTest, KeepsTheWindowsMarginsOnBothSidesOfTheLabel) {
    const PixelSize client = StopClientSize(PixelSize{170, 16});
    EXPECT_EQ(client.width, 60 + 170 + 60);
    EXPECT_EQ(client.height, 2 + 16 + 2);
}

struct AreaCase {
    const char* what;
    std::optional<PixelRect> workArea;
    PixelRect primary;
    PixelRect area;
};

TEST(PlacementAreaTest, IsTheWorkAreaCutToThePrimaryMonitor) {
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
