#include "kwin/pointer_clamp.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "trap/edge_outcomes.h"

namespace {

// One output, the primary right of another, and the primary above and left
// of the desktop's 0 0: the trap's coordinates move with its top-left.
constexpr Position Origins[] = {{0, 0}, {1280, 0}, {-1024, -100}};

enum Edge { Left, Right, Top, Bottom };
constexpr const char* EdgeNames[] = {"left", "right", "top", "bottom"};

DesktopPoint OnDesktop(Position origin, double x, double y) {
    return DesktopPoint{x + origin.x, y + origin.y};
}

double Along(Edge edge, DesktopPoint p) {
    return edge == Left || edge == Right ? p.x : p.y;
}

double LowOf(const TrapArea& a, Edge edge) {
    return edge == Left || edge == Right ? a.X : a.Y;
}

// A point inside the rectangle on both axes, or on the low edge of an axis
// without rest (nothing is inside there; the clamp leaves it alone).
DesktopPoint Inside(const EdgeOutcome& row, Position origin) {
    const auto middle = [](std::optional<std::int32_t> low, std::optional<std::int32_t> high, std::int32_t at) {
        return low ? (static_cast<double>(*low) + static_cast<double>(*high)) / 2 : static_cast<double>(at);
    };
    return OnDesktop(origin, middle(row.stop[Left], row.stop[Right], row.area.X),
                     middle(row.stop[Top], row.stop[Bottom], row.area.Y));
}

// Pushed from inside past the edge, by a fraction of a pixel and by far:
// the motion ends on the edge's own pixel, where the table says it stops;
// an axis without rest is not stopped at all.
TEST(ClampMotion, StopsAPushOnEachEdgeWhereTheTableSays) {
    const auto rows = ReadEdgeOutcomes(TETHRA_EDGE_OUTCOMES);
    ASSERT_FALSE(rows.empty());
    for (const EdgeOutcome& row : rows) {
        for (const Position origin : Origins) {
            const DesktopPoint from = Inside(row, origin);
            for (const Edge edge : {Left, Right, Top, Bottom}) {
                const double outwards = edge == Left || edge == Top ? -1 : 1;
                const std::optional<std::int32_t> stop = row.stop[edge];
                for (const double beyond : {0.25, 1.0, 1000.0, 5e9}) {
                    SCOPED_TRACE(row.name + " " + EdgeNames[edge] + " by " + std::to_string(beyond) + " origin " +
                                 std::to_string(origin.x));
                    DesktopPoint target = from;
                    const double edgeAt = stop ? static_cast<double>(*stop) : LowOf(row.area, edge);
                    const double start = (edge == Left || edge == Right ? origin.x : origin.y) + edgeAt;
                    (edge == Left || edge == Right ? target.x : target.y) = start + outwards * beyond;
                    const DesktopPoint ended = ClampMotion(row.area, origin, target);
                    const double expected = stop ? start : Along(edge, target);
                    EXPECT_EQ(Along(edge, ended), expected);
                    // The other axis is the same point inside, untouched.
                    EXPECT_EQ(edge == Left || edge == Right ? ended.y : ended.x,
                              edge == Left || edge == Right ? target.y : target.x);
                }
            }
        }
    }
}

// A pointer found as far past an edge as 32 bits reach is put back where
// the table says (which may be where it is, when the correction wraps
// around), paced when an axis without rest is corrected. The other axis
// holds its low edge where it rests, and the next pixel, which the rule
// corrects, where it has no rest. An edge at the 32-bit limit has no point
// past it.
TEST(PutBackAt, PutsAPointerFoundPastEachEdgeWhereTheTableSays) {
    int checked = 0;
    for (const EdgeOutcome& row : ReadEdgeOutcomes(TETHRA_EDGE_OUTCOMES)) {
        const TrapArea& a = row.area;
        const bool restsX = AxisRests(a.X, a.WIDTH), restsY = AxisRests(a.Y, a.HEIGHT);
        const std::int64_t highX = std::int64_t{a.X} + a.WIDTH, highY = std::int64_t{a.Y} + a.HEIGHT;
        const std::int32_t otherX = restsX ? a.X : a.X + 1, otherY = restsY ? a.Y : a.Y + 1;
        // clang-format off
        const std::optional<Position> past[] = {
            a.X > INT_MIN ? std::optional<Position>{{INT_MIN, otherY}} : std::nullopt,
            static_cast<std::int32_t>(highX) < INT_MAX ? std::optional<Position>{{INT_MAX, otherY}} : std::nullopt,
            a.Y > INT_MIN ? std::optional<Position>{{otherX, INT_MIN}} : std::nullopt,
            static_cast<std::int32_t>(highY) < INT_MAX ? std::optional<Position>{{otherX, INT_MAX}} : std::nullopt,
        };
        // clang-format on
        for (const Position origin : Origins) {
            for (const Edge edge : {Left, Right, Top, Bottom}) {
                if (!past[edge]) {
                    continue;
                }
                SCOPED_TRACE(row.name + " " + EdgeNames[edge] + " origin " + std::to_string(origin.x));
                const bool horizontal = edge == Left || edge == Right;
                // A fraction of a pixel does not change the pixel found.
                const DesktopPoint at = OnDesktop(origin, past[edge]->x + 0.5, past[edge]->y + 0.5);
                const PutBack back = PutBackAt(a, origin, at);
                const double shift = horizontal ? origin.x : origin.y;
                EXPECT_EQ(std::floor(Along(edge, back.target)), row.back[edge] + shift);
                const bool otherCorrected = horizontal ? !restsY : !restsX;
                const bool edgeCorrected = row.back[edge] != (horizontal ? past[edge]->x : past[edge]->y);
                EXPECT_EQ(back.needed, edgeCorrected || otherCorrected);
                EXPECT_EQ(back.paced, (edgeCorrected && !(horizontal ? restsX : restsY)) || otherCorrected);
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 0);
}

struct PointCase {
    const char* name;
    TrapArea area;
    Position origin;
    DesktopPoint at;
    DesktopPoint target;
    bool needed;
    bool paced;
};

// The pixel is the position rounded down, in the trap's coordinates; an
// axis the rule does not correct keeps its fraction.
TEST(PutBackAt, JudgesThePixelUnderThePointer) {
    // clang-format off
    const PointCase cases[] = {
        {"inside", {200, 150, 600, 500}, {0, 0}, {400.5, 300.5}, {400.5, 300.5}, false, false},
        {"on the high edge's pixel, short of the next", {200, 150, 600, 500}, {0, 0}, {800.99, 650.99}, {800.99, 650.99}, false, false},
        {"one pixel past the high edge", {200, 150, 600, 500}, {0, 0}, {801.0, 300.5}, {799, 300.5}, true, false},
        {"a fraction short of the low edge", {200, 150, 600, 500}, {0, 0}, {199.9, 300.5}, {201, 300.5}, true, false},
        {"past a corner", {200, 150, 600, 500}, {0, 0}, {0.0, 1023.0}, {201, 649}, true, false},
        {"moved by the primary's origin", {200, 150, 600, 500}, {1280, 0}, {1000.0, 300.0}, {1481, 300.0}, true, false},
        {"above and left of the desktop's 0 0", {-100, -50, 300, 200}, {-1024, -100}, {-1200.5, -200.0}, {-1123, -149}, true, false},
        {"to and fro on an axis without rest", {100, 100, 0, 200}, {0, 0}, {101.0, 150.0}, {99, 150.0}, true, true},
        {"and back", {100, 100, 0, 200}, {0, 0}, {99.5, 150.0}, {101, 150.0}, true, true},
        {"on the one column of an axis without rest", {100, 100, 0, 200}, {0, 0}, {100.5, 150.0}, {100.5, 150.0}, false, false},
        {"only the resting axis corrected", {100, 100, 0, 200}, {0, 0}, {100.0, 400.0}, {100.0, 299}, true, false},
    };
    // clang-format on
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PutBack back = PutBackAt(c.area, c.origin, c.at);
        EXPECT_EQ(back.needed, c.needed);
        EXPECT_EQ(back.target.x, c.target.x);
        EXPECT_EQ(back.target.y, c.target.y);
        EXPECT_EQ(back.paced, c.paced);
    }
}

// The clamp keeps a motion inside as it is, fractions included, and brings
// a pointer that is outside already to the edge it moves past.
TEST(ClampMotion, LeavesMotionInsideAlone) {
    const TrapArea area{200, 150, 600, 500};
    const DesktopPoint inside = ClampMotion(area, {0, 0}, {456.75, 321.125});
    EXPECT_EQ(inside.x, 456.75);
    EXPECT_EQ(inside.y, 321.125);
    const DesktopPoint fromOutside = ClampMotion(area, {0, 0}, {1000.5, 10.0});
    EXPECT_EQ(fromOutside.x, 800);
    EXPECT_EQ(fromOutside.y, 150);
}

}  // namespace
