/*
 * Checks the functions that turn a list of monitors into commands, places and messages: the line
 * for one monitor, the choice of the primary one, the lookup by name, and the following of a
 * monitor while the layout changes. Monitor rectangles are in root pixels with right and bottom
 * exclusive; the primary corner is subtracted to get the trap's numbers. Several tests share the
 * layout LeftOfPrimary, whose first entry is the primary monitor.
 */
#include "linux/monitor_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "linux/dummy_layout.h"

namespace {

struct ListCase {
    Monitor monitor;
    Position origin;
    std::string line;
};

TEST(MonitorListLine, GivesTheCommandThatKeepsThePointerOnExactlyThatMonitor) {
    // The last two numbers are one less than the monitor's size, because the area accepts its high
    // edge too: 0 + 1279 is the last of 1280 columns. The first two are the monitor's corner less
    // the origin, so DP-3, with its top at 0 and the origin at 1080, starts at -1080.
    const ListCase rows[] = {
        {LeftOfPrimary[0], PrimaryCorner, "DUMMY0 1280x1024 primary: tethra 0 0 1279 1023"},
        {LeftOfPrimary[1], PrimaryCorner, "DUMMY1 1024x768: tethra -1024 0 1023 767"},
        {Monitor{"HDMI-1", PixelRect{1920, 0, 3840, 1080}, false}, Position{0, 0},
         "HDMI-1 1920x1080: tethra 1920 0 1919 1079"},
        {Monitor{"DP-2", PixelRect{0, 1080, 1280, 2104}, false}, Position{0, 1080},
         "DP-2 1280x1024: tethra 0 0 1279 1023"},
        {Monitor{"DP-3", PixelRect{0, 0, 1920, 1080}, false}, Position{0, 1080},
         "DP-3 1920x1080: tethra 0 -1080 1919 1079"},
        // Without RandR: the screen, whose corner is 0 0.
        {Monitor{ScreenMonitorName, PixelRect{0, 0, 1280, 1024}, false}, Position{0, 0},
         "screen 1280x1024: tethra 0 0 1279 1023"},
    };
    for (const ListCase& row : rows) {
        SCOPED_TRACE(row.monitor.name);
        EXPECT_EQ(MonitorListLine(row.monitor, row.origin), row.line);
    }
}

struct PrimaryCase {
    const char* what;
    std::vector<Monitor> monitors;
    Position origin;
    PixelRect rect;
};

TEST(FindPrimary, TakesTheFirstMonitorMarkedPrimaryElseTheRootsCorner) {
    // The rectangle to fall back on when no monitor is marked primary and none covers 0 0; the
    // origin is then 0 0.
    constexpr PixelRect Root{0, 0, 2304, 1024};
    const PrimaryCase rows[] = {
        {"the dummy layout", LeftOfPrimary, PrimaryCorner, PixelRect{1024, 0, 2304, 1024}},
        // Monitor objects that split one output, the right one primary
        // (xrandr --setmonitor *right), listed before the output's own.
        {"a split screen",
         {Monitor{"right", PixelRect{640, 0, 1280, 1024}, true}, Monitor{"left", PixelRect{0, 0, 640, 1024}, false},
          Monitor{"screen", PixelRect{0, 0, 1280, 1024}, false}},
         Position{640, 0},
         PixelRect{640, 0, 1280, 1024}},
        {"two marked: the first",
         {Monitor{"mid", PixelRect{100, 100, 500, 500}, true}, Monitor{"screen", PixelRect{0, 0, 1280, 1024}, true}},
         Position{100, 100},
         PixelRect{100, 100, 500, 500}},
        {"none marked: the first over the corner",
         {Monitor{"DP-1", PixelRect{1024, 0, 2304, 1024}, false}, Monitor{"left", PixelRect{0, 0, 640, 1024}, false},
          Monitor{"screen", PixelRect{0, 0, 1280, 1024}, false}},
         Position{0, 0},
         PixelRect{0, 0, 640, 1024}},
        {"none marked, none at the corner",
         {Monitor{"DP-1", PixelRect{1024, 0, 2304, 1024}, false}, Monitor{"DP-2", PixelRect{1, 0, 1024, 768}, false}},
         Position{0, 0},
         Root},
        {"no monitors", {}, Position{0, 0}, Root},
    };
    for (const PrimaryCase& row : rows) {
        SCOPED_TRACE(row.what);
        // The order of the list decides ties. With none marked, DP-1 is passed over because it
        // starts at column 1024, and "left" wins over "screen", though both cover 0 0. DP-2 starts
        // at column 1, so it misses the corner by one pixel and the whole root is taken.
        const PrimaryPlace place = FindPrimary(row.monitors, Root);
        EXPECT_EQ(place.origin, row.origin);
        EXPECT_EQ(place.rect, row.rect);
    }
}

TEST(FindMonitor, TakesTheNameAsRandrGivesIt) {
    // The result points into the list that was passed in, so it is valid only as long as that list
    // is.
    EXPECT_EQ(FindMonitor(LeftOfPrimary, "DUMMY1"), &LeftOfPrimary[1]);
    EXPECT_EQ(FindMonitor(LeftOfPrimary, "dummy1"), nullptr);
    EXPECT_EQ(FindMonitor(LeftOfPrimary, "DUMMY"), nullptr);
    EXPECT_EQ(FindMonitor(LeftOfPrimary, ""), nullptr);
    // The length of 8 keeps the zero byte and the x in the name. A comparison that stopped at the
    // zero byte would take this for DUMMY1.
    EXPECT_EQ(FindMonitor(LeftOfPrimary, std::string("DUMMY1\0x", 8)), nullptr);
}

TEST(UnknownMonitorError, NamesTheMonitorsThereAre) {
    EXPECT_EQ(UnknownMonitorError("dummy1", LeftOfPrimary),
              "tethra: no monitor is named \"dummy1\"; the monitors are \"DUMMY0\", \"DUMMY1\"");
    EXPECT_EQ(UnknownMonitorError("", LeftOfPrimary),
              "tethra: no monitor is named \"\"; the monitors are \"DUMMY0\", \"DUMMY1\"");
    // Bytes that cannot be printed appear as \x and two hex digits, which keeps a name with a line
    // feed from breaking the message in two.
    EXPECT_EQ(UnknownMonitorError("\xff\n", {Monitor{ScreenMonitorName, PixelRect{0, 0, 8, 8}, false}}),
              "tethra: no monitor is named \"\\xff\\x0a\"; the monitors are \"screen\"");
}

TEST(UpdateFollowedArea, FollowsTheMonitorAndKeepsItsLastRectangleOnceItIsGone) {
    // The steps below share follow and area and depend on their order: each call starts from what
    // the one before it left behind.
    FollowedMonitor follow{"DUMMY1", false};
    TrapArea area{0, 0, 0, 0};
    EXPECT_EQ(UpdateFollowedArea(follow, LeftOfPrimary, PrimaryCorner, area), std::nullopt);
    EXPECT_EQ(area.X, -1024);
    EXPECT_EQ(area.WIDTH, 1023);

    // Moved right of the primary monitor.
    const std::vector<Monitor> rightOfPrimary = {Monitor{"DUMMY0", PixelRect{0, 0, 1280, 1024}, true},
                                                 Monitor{"DUMMY1", PixelRect{1280, 0, 2304, 768}, false}};
    // An empty result means there is nothing to tell, not that nothing changed: the area has been
    // rewritten in place.
    EXPECT_EQ(UpdateFollowedArea(follow, rightOfPrimary, Position{0, 0}, area), std::nullopt);
    EXPECT_EQ(area.X, 1280);
    EXPECT_EQ(area.Y, 0);
    EXPECT_EQ(area.WIDTH, 1023);
    EXPECT_EQ(area.HEIGHT, 767);

    // Gone: one warning, then silence, and the rectangle stays.
    const std::vector<Monitor> alone = {rightOfPrimary[0]};
    EXPECT_EQ(UpdateFollowedArea(follow, alone, Position{0, 0}, area),
              "tethra: warning: the monitor \"DUMMY1\" is gone; the pointer stays in its last rectangle, "
              "1280 0 1023 767");
    // The gone flag set by the call before keeps this one silent, so a caller may repeat the
    // update without repeating the warning.
    EXPECT_EQ(UpdateFollowedArea(follow, alone, Position{0, 0}, area), std::nullopt);
    EXPECT_EQ(area.X, 1280);
    EXPECT_TRUE(follow.gone);

    // Back again: followed, and a later loss is told again.
    EXPECT_EQ(UpdateFollowedArea(follow, LeftOfPrimary, PrimaryCorner, area), std::nullopt);
    EXPECT_EQ(area.X, -1024);
    EXPECT_FALSE(follow.gone);
    // Finding the monitor again cleared the flag, so this loss gives a new warning.
    EXPECT_NE(UpdateFollowedArea(follow, alone, Position{0, 0}, area), std::nullopt);
}

}  // namespace
