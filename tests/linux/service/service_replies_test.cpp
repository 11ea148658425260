/*
 * Pins three things: the process number taken from a busy holder's message, the rectangles and
 * layout built from a compositor's monitor list, and the lines that list monitors. The layout test
 * builds its expected monitors with CompositorRect, so it relies on the rectangle test for their
 * numbers. The last test passes a layout's monitors and origin on to MonitorListLine, which counts
 * from that origin.
 */
#include "linux/service/service_replies.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

TEST(ServiceRepliesTest, TakesTheBusyHoldersProcess) {
    const struct {
        const char* message;
        // Nothing unless digits alone follow the lower-case word and one blank: a sign, a letter
        // or a trailing blank voids the whole message, so no partial number is taken.
        std::optional<std::string> holder;
    } rows[] = {
        {"process 4242", "4242"},      {"process 1", "1"},
        {"process ", std::nullopt},    {"process -3", std::nullopt},
        {"process 12a", std::nullopt}, {"4242", std::nullopt},
        {"Process 7", std::nullopt},   {"", std::nullopt},
        {"process 7 ", std::nullopt},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(BusyHolder(row.message), row.holder) << row.message;
    }
}

TEST(ServiceRepliesTest, CompositorRectanglesNeverTurnInsideOut) {
    // Position and size go in, edges come out, right and bottom exclusive: 10 + 30 = 40 and 20 +
    // 40 = 60.
    EXPECT_EQ(CompositorRect(10, 20, 30, 40), (PixelRect{10, 20, 40, 60}));
    EXPECT_EQ(CompositorRect(-1920, 0, 1920, 1080), (PixelRect{-1920, 0, 0, 1080}));
    // A height of -4 would put the bottom at 2, above the top at 6, so it is held at 6.
    EXPECT_EQ(CompositorRect(5, 6, 0, -4), (PixelRect{5, 6, 5, 6}));
}

struct LayoutCase {
    const char* name;
    std::vector<CompositorMonitor> monitors;
    Position origin;
    PixelRect primary;
};

TEST(ServiceRepliesTest, PutsTheTrapsOriginOnThePrimary) {
    // Its top of 32 sets it apart from the monitors' rectangles, so the row without monitors shows
    // that the primary falls back to the work area.
    const PixelRect work{0, 32, 1280, 1024};
    const LayoutCase rows[] = {
        {"one", {{"Meta-0", 0, 0, 1280, 1024, true}}, {0, 0}, {0, 0, 1280, 1024}},
        {"primary_right",
         {{"Meta-0", 0, 0, 1280, 1024, false}, {"Meta-1", 1280, 0, 1920, 1080, true}},
         {1280, 0},
         {1280, 0, 3200, 1080}},
        {"none_named_primary",
         {{"DP-1", 1920, 0, 800, 600, false}, {"DP-2", 0, 0, 1920, 1080, false}},
         {1920, 0},
         {1920, 0, 2720, 600}},
        {"first_primary_wins", {{"A", 0, 0, 100, 100, true}, {"B", 100, 0, 100, 100, true}}, {0, 0}, {0, 0, 100, 100}},
        {"no_monitors", {}, {0, 0}, work},
    };
    for (const LayoutCase& row : rows) {
        const CompositorLayout layout = LayoutFromCompositor(row.monitors, work);
        EXPECT_EQ(layout.origin, row.origin) << row.name;
        EXPECT_EQ(layout.primary, row.primary) << row.name;
        EXPECT_EQ(layout.workArea, work) << row.name;
        // Stops here on a mismatch, since the loop below indexes both lists by the same count.
        ASSERT_EQ(layout.monitors.size(), row.monitors.size()) << row.name;
        for (std::size_t i = 0; i < row.monitors.size(); ++i) {
            const CompositorMonitor& in = row.monitors[i];
            EXPECT_EQ(layout.monitors[i],
                      (Monitor{in.connector, CompositorRect(in.x, in.y, in.width, in.height), in.primary}))
                << row.name;
        }
    }
}

TEST(ServiceRepliesTest, ListsConnectorsWithCommandsOfTheTrapsCoordinates) {
    const CompositorLayout layout =
        LayoutFromCompositor({{"Meta-0", 0, 0, 1280, 1024, false}, {"Meta-1", 1280, 0, 1920, 1080, true}},
                             PixelRect{1280, 0, 3200, 1080});
    // The primary's corner is the origin, so the left monitor starts at 0 - 1280 = -1280. The
    // trap's far edge is inclusive, so 1280 pixels become a width of 1279.
    EXPECT_EQ(MonitorListLine(layout.monitors[0], layout.origin), "Meta-0 1280x1024: tethra -1280 0 1279 1023");
    EXPECT_EQ(MonitorListLine(layout.monitors[1], layout.origin), "Meta-1 1920x1080 primary: tethra 0 0 1919 1079");
}

}  // namespace
