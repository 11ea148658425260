#include "linux/x11/stop_window_placement.h"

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

struct LabelCase {
    const char* what;
    PixelSize shown;
    Position corner;
};

TEST(StopLabelCornerTest, PutsTheLabelInTheMiddleOfWhatTheManagerGave) {
    // The label's box at 96 dpi, in the client size asked for: 290 x 20.
    const PixelSize label{170, 16};
    const LabelCase rows[] = {
        {"the size asked for: the margins", {290, 20}, {60, 2}},
        {"i3's least height", {290, 50}, {60, 17}},
        {"kwin_x11's frame height", {290, 41}, {60, 12}},
        {"wider", {400, 20}, {115, 2}},
        {"smaller than the label: cut evenly", {150, 10}, {-10, -3}},
    };
    for (const LabelCase& row : rows) {
        EXPECT_EQ(StopLabelCorner(row.shown, label), row.corner) << row.what;
    }
}

}  // namespace

// A window manager as far as placement goes: the frame it gives, how it
// takes the window's place (the map first, then each move: 'f' the frame's
// corner, 'c' the client's, the last letter for every later one) and a
// least height it imposes.
struct FakeManager {
    const char* what;
    FrameExtents extents;
    const char* takes;
    int leastHeight;
};

constexpr PixelRect Screen{0, 0, 1280, 1024};
constexpr PixelSize Client{290, 20};
constexpr std::chrono::milliseconds Tick{10};

class PlacementFollowTest : public ::testing::Test {
protected:
    PlacementClock::time_point now{};
    int placements = 0;

    void Later(std::chrono::milliseconds spell) { now += spell; }

    static PixelSize SizeUnder(const FakeManager& manager) {
        return PixelSize{Client.width, std::max(Client.height, manager.leastHeight)};
    }

    // Where the window is once the manager took the next placement (the map
    // or a move) at ask.
    WindowSight Answer(const FakeManager& manager, Position ask) {
        const size_t last = std::char_traits<char>::length(manager.takes) - 1;
        const char take = manager.takes[std::min(static_cast<size_t>(placements), last)];
        ++placements;
        const Position client = take == 'c' ? ask : Position{ask.x + manager.extents.left, ask.y + manager.extents.top};
        return WindowSight{client, SizeUnder(manager), manager.extents};
    }

    static bool Centred(const WindowSight& seen, PixelRect area) {
        return FrameCorner(seen) == StopFramePosition(area, seen.size, seen.extents);
    }

    // Reviews at each tick, as the events and the passes do, answering every
    // move, until the placement is over; the moves made.
    int Settle(const FakeManager& manager, StopPlacement& placement, WindowSight& seen) {
        int moves = 0;
        for (int tick = 0; placement.active && tick < 300; ++tick) {
            if (const std::optional<PlacementMove> move = ReviewPlacement(placement, seen, now)) {
                ++moves;
                seen = Answer(manager, move->ask);
            }
            Later(Tick);
        }
        EXPECT_FALSE(placement.active) << manager.what << ": still placing after 3 s";
        return moves;
    }
};

const FakeManager Managers[] = {
    {"no window manager", {0, 0, 0, 0}, "f", 0},
    {"openbox", {1, 1, 22, 1}, "f", 0},
    {"fluxbox", {1, 1, 20, 1}, "f", 0},
    // MoveByProgramMethod Auto: the first move after the map decides.
    {"fvwm3", {5, 5, 23, 5}, "fcf", 0},
    {"herbstluftwm", {2, 2, 2, 2}, "c", 0},
    {"i3", {2, 2, 18, 2}, "f", 50},
    {"kwin_x11", {0, 0, 41, 0}, "f", 41},
};

TEST_F(PlacementFollowTest, EveryKindOfManagerEndsWithTheFrameCentredAndThenLeavesItAlone) {
    for (const FakeManager& manager : Managers) {
        now = PlacementClock::time_point{};
        placements = 0;
        StopPlacement placement = FirstPlacement(Screen, Client, now);
        EXPECT_EQ(placement.asked, StopFramePosition(Screen, Client, FrameExtents{0, 0, 0, 0}));
        // Mapped and framed where the window was made.
        Later(std::chrono::milliseconds{3});
        WindowSight seen = Answer(manager, placement.asked);
        const int moves = Settle(manager, placement, seen);
        EXPECT_TRUE(Centred(seen, Screen))
            << manager.what << ": frame at " << FrameCorner(seen).x << "," << FrameCorner(seen).y;
        EXPECT_LE(moves, MostCorrections) << manager.what;

        // Moved by hand later: left where it was put.
        seen.client = Position{40, 700};
        Later(SettleTime);
        EXPECT_FALSE(ReviewPlacement(placement, seen, now)) << manager.what << ": a move by hand is left alone";
        Later(SettleTime);
        EXPECT_FALSE(ReviewPlacement(placement, seen, now)) << manager.what << ": a move by hand is left alone";

        // Then the work area shrinks (a panel on top): centred in it again.
        const PixelRect panelled{0, 30, 1280, 1024};
        const std::optional<PlacementMove> move = PlaceInNewArea(placement, panelled, seen, now);
        ASSERT_TRUE(move) << manager.what;
        EXPECT_EQ(move->ask, StopFramePosition(panelled, seen.size, seen.extents)) << manager.what;
        seen = Answer(manager, move->ask);
        Settle(manager, placement, seen);
        EXPECT_TRUE(Centred(seen, panelled)) << manager.what;
    }
}

TEST_F(PlacementFollowTest, MeasuresOnlyOnceTheManagerIsDoneWithTheWindow) {
    const FakeManager& fvwm = Managers[3];
    StopPlacement placement = FirstPlacement(Screen, Client, now);
    const Position made = placement.asked;
    // The map, seen at once: the manager may still be at work.
    WindowSight seen = Answer(fvwm, placement.asked);
    EXPECT_FALSE(ReviewPlacement(placement, seen, now));
    // Still moving it within SettleTime: no move yet.
    Later(SettleTime / 2);
    seen.client.y += 1;
    EXPECT_FALSE(ReviewPlacement(placement, seen, now));
    Later(SettleTime / 2);
    EXPECT_FALSE(ReviewPlacement(placement, seen, now));
    EXPECT_FALSE(PlacementReviewDue(placement, now));
    // Still for SettleTime: measured, and moved by the difference.
    Later(SettleTime / 2);
    EXPECT_TRUE(PlacementReviewDue(placement, now));
    const Position off = FrameCorner(seen);
    const std::optional<PlacementMove> move = ReviewPlacement(placement, seen, now);
    ASSERT_TRUE(move);
    const Position centre = StopFramePosition(Screen, Client, fvwm.extents);
    EXPECT_EQ(move->frame, centre);
    EXPECT_EQ(move->ask, (Position{made.x + centre.x - off.x, made.y + centre.y - off.y}));
}

TEST_F(PlacementFollowTest, AManagerThatNeverAnswersGetsMostCorrectionsMovesAndNoMore) {
    const FakeManager& openbox = Managers[1];
    StopPlacement placement = FirstPlacement(Screen, Client, now);
    WindowSight seen = Answer(openbox, placement.asked);
    seen.client.x += 7;
    int moves = 0;
    for (int tick = 0; tick < 300; ++tick) {
        if (const std::optional<PlacementMove> move = ReviewPlacement(placement, seen, now)) {
            ++moves;
            // Unanswered: no event, so the next review waits out the bound.
            EXPECT_FALSE(PlacementReviewDue(placement, now + MoveAnswerBound - Tick));
            EXPECT_TRUE(PlacementReviewDue(placement, now + MoveAnswerBound));
        }
        Later(Tick);
    }
    EXPECT_EQ(moves, MostCorrections);
    EXPECT_FALSE(placement.active);
}

TEST_F(PlacementFollowTest, ANewAreaWhereTheFrameIsCentredAlreadyAsksNoMove) {
    StopPlacement placement = FirstPlacement(Screen, Client, now);
    const WindowSight seen{placement.asked, Client, FrameExtents{0, 0, 0, 0}};
    EXPECT_FALSE(PlaceInNewArea(placement, Screen, seen, now));
    // Judged once more when the window has been still a while, and left.
    Later(MoveAnswerBound);
    EXPECT_TRUE(PlacementReviewDue(placement, now));
    EXPECT_FALSE(ReviewPlacement(placement, seen, now));
    EXPECT_FALSE(placement.active);
    // The primary monitor moved right of a second one.
    const PixelRect right{1024, 0, 2304, 1024};
    const std::optional<PlacementMove> move = PlaceInNewArea(placement, right, seen, now);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->frame, StopFramePosition(right, Client, FrameExtents{0, 0, 0, 0}));
    EXPECT_EQ(move->ask, move->frame);
}

TEST_F(PlacementFollowTest, ANewAreaBeforeTheFrameIsToldIsJudgedOnceItIs) {
    const FakeManager mutter{"mutter", {0, 0, 37, 0}, "f", 0};
    // The area told again before the map (GNOME Shell's Xwayland run does):
    // the unframed window stands centred in it, so no move yet, and the
    // placement goes on.
    const PixelRect panelled{0, 32, 1280, 1024};
    StopPlacement placement = FirstPlacement(panelled, Client, now);
    const WindowSight unframed{placement.asked, Client, FrameExtents{0, 0, 0, 0}};
    EXPECT_FALSE(PlaceInNewArea(placement, panelled, unframed, now));
    // Framed where it stands: the title bar puts it off centre, and it is
    // moved once.
    Later(std::chrono::milliseconds{3});
    WindowSight seen = Answer(mutter, unframed.client);
    EXPECT_EQ(Settle(mutter, placement, seen), 1);
    EXPECT_TRUE(Centred(seen, panelled));
}
