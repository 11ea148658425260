#include "x11/stop_window_placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>

#include "geometry.h"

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

// A window manager as far as placement goes: the frame it gives, how it
// takes a move made after the map, and a least height it imposes.
struct FakeManager {
    const char* what;
    FrameExtents extents;
    bool takesMoveAsClientCorner;  // fvwm3, herbstluftwm
    int leastHeight;               // i3 floats windows at least 50 rows high
};

constexpr PixelRect Screen{0, 0, 1280, 1024};
constexpr PixelSize Client{290, 20};

class PlacementFollowTest : public ::testing::Test {
protected:
    PlacementClock::time_point now{};

    void Later(std::chrono::milliseconds spell) { now += spell; }

    static PixelSize SizeUnder(const FakeManager& manager) {
        return PixelSize{Client.width, std::max(Client.height, manager.leastHeight)};
    }

    // Where the window is after the manager took a move to ask, with the
    // frame as told so far.
    static WindowSight Answer(const FakeManager& manager, Position ask, FrameExtents told) {
        const Position client =
            manager.takesMoveAsClientCorner ? ask : Position{ask.x + manager.extents.left, ask.y + manager.extents.top};
        return WindowSight{client, SizeUnder(manager), told};
    }

    static bool Centred(const WindowSight& seen, PixelRect area) {
        return FrameCorner(seen) == StopFramePosition(area, seen.size, seen.extents);
    }

    // Answers every move until none is asked; the moves made.
    int Settle(const FakeManager& manager, StopPlacement& placement, WindowSight& seen) {
        int moves = 0;
        for (std::optional<PlacementMove> move = ReviewPlacement(placement, seen, now); move;
             move = ReviewPlacement(placement, seen, now)) {
            ++moves;
            Later(std::chrono::milliseconds{5});
            seen = Answer(manager, move->ask, seen.extents);
            if (moves > MostMoves) {
                break;
            }
        }
        return moves;
    }
};

const FakeManager Managers[] = {
    {"no window manager", {0, 0, 0, 0}, false, 0},
    {"openbox", {1, 1, 22, 1}, false, 0},
    {"fvwm3", {5, 5, 23, 5}, true, 0},
    {"herbstluftwm", {2, 2, 2, 2}, true, 0},
    {"i3", {2, 2, 18, 2}, false, 50},
};

TEST_F(PlacementFollowTest, EveryKindOfManagerEndsWithTheFrameCentred) {
    for (const FakeManager& manager : Managers) {
        now = PlacementClock::time_point{};
        StopPlacement placement = FirstPlacement(Screen, Client, now);
        EXPECT_EQ(placement.asked, StopFramePosition(Screen, Client, FrameExtents{0, 0, 0, 0}));
        // Mapped: the frame's corner where the hints put it; the frame is
        // told a little later.
        Later(std::chrono::milliseconds{3});
        WindowSight seen{Position{placement.asked.x + manager.extents.left, placement.asked.y + manager.extents.top},
                         SizeUnder(manager), FrameExtents{0, 0, 0, 0}};
        int moves = Settle(manager, placement, seen);
        seen.extents = manager.extents;
        moves += Settle(manager, placement, seen);
        EXPECT_TRUE(Centred(seen, Screen))
            << manager.what << ": frame at " << FrameCorner(seen).x << "," << FrameCorner(seen).y;
        EXPECT_LE(moves, 3) << manager.what;

        // Later the work area shrinks (a panel on top) while the window was
        // moved by hand: one move, as the manager taught, centres it.
        Later(FollowSpell);
        seen.client = Position{40, 700};
        EXPECT_FALSE(ReviewPlacement(placement, seen, now)) << manager.what << ": a move by hand is left alone";
        const PixelRect panelled{0, 30, 1280, 1024};
        const std::optional<PlacementMove> move = PlaceInNewArea(placement, panelled, seen, now);
        ASSERT_TRUE(move) << manager.what;
        Later(std::chrono::milliseconds{5});
        seen = Answer(manager, move->ask, seen.extents);
        EXPECT_TRUE(Centred(seen, panelled)) << manager.what;
        EXPECT_FALSE(ReviewPlacement(placement, seen, now)) << manager.what;
    }
}

TEST_F(PlacementFollowTest, WaitsForTheAnswerToAMoveBeforeCorrectingAgain) {
    const FakeManager& fvwm = Managers[2];
    StopPlacement placement = FirstPlacement(Screen, Client, now);
    WindowSight seen{placement.asked, Client, fvwm.extents};
    seen.client.x += fvwm.extents.left;
    seen.client.y += fvwm.extents.top;
    const std::optional<PlacementMove> first = ReviewPlacement(placement, seen, now);
    ASSERT_TRUE(first);
    // The frame told again, or an event from before the move: no answer yet.
    Later(std::chrono::milliseconds{20});
    EXPECT_FALSE(ReviewPlacement(placement, seen, now));
    EXPECT_FALSE(PlacementReviewDue(placement, now));
    // A manager that never answers: after the bound the window is measured
    // again and corrected once more, and after MostMoves no longer.
    Later(MoveAnswerBound);
    EXPECT_TRUE(PlacementReviewDue(placement, now));
    // The window's first place counts as a move.
    int moves = 2;
    while (ReviewPlacement(placement, seen, now)) {
        ++moves;
        ASSERT_LE(moves, MostMoves);
        Later(MoveAnswerBound);
    }
    EXPECT_EQ(moves, MostMoves);
}

TEST_F(PlacementFollowTest, ANewAreaWhereTheFrameIsCentredAlreadyAsksNoMove) {
    StopPlacement placement = FirstPlacement(Screen, Client, now);
    const WindowSight seen{placement.asked, Client, FrameExtents{0, 0, 0, 0}};
    EXPECT_FALSE(PlaceInNewArea(placement, Screen, seen, now));
    // The primary monitor moved right of a second one.
    const PixelRect right{1024, 0, 2304, 1024};
    const std::optional<PlacementMove> move = PlaceInNewArea(placement, right, seen, now);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->frame, StopFramePosition(right, Client, FrameExtents{0, 0, 0, 0}));
    EXPECT_EQ(move->ask, move->frame);
}
