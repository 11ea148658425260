#include "linux/rest_points.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "params/command_line.h"
#include "params/process_values.h"
#include "trap/confinement.h"
#include "trap/edge_outcomes.h"

namespace {

struct AxisCase {
    std::int32_t low;
    std::int32_t extent;
    bool rest;
};

TEST(AxisHasRest, HoldsWhereBothPutBackTargetsAreAccepted) {
    const AxisCase rows[] = {
        {100, 200, true},
        {100, 1, true},
        {0, 1919, true},
        {-1024, 1023, true},
        {100, 0, false},
        {100, -10, false},
        {0, INT_MIN, false},
        // The high edge wraps past the 32-bit range.
        {1, INT_MAX, false},
        {INT_MAX, 1, false},
        {100, INT_MAX - 50, false},
        {INT_MAX - 2, 2, true},
        // Wrapped onto the whole range: every coordinate is accepted.
        {INT_MIN, -1, true},
        // 4294967295 reads as -2147483648: columns -2147483648 to 0.
        {INT_MIN, INT_MIN, true},
        // One accepted column at either end of the range, whose targets
        // wrap to the other end.
        {INT_MAX, 0, false},
        {INT_MIN, 0, false},
    };
    for (const AxisCase& row : rows) {
        EXPECT_EQ(AxisHasRest(row.low, row.extent), row.rest) << row.low << " " << row.extent;
    }
}

struct SpanCase {
    std::int32_t low;
    std::int32_t extent;
    bool any;
    std::int32_t high;
};

TEST(AcceptedOnAxis, RunsFromLowToTheWrappedSum) {
    const SpanCase rows[] = {
        {100, 200, true, 300},        {100, 0, true, 100},          {100, -10, false, 90},
        {1, INT_MAX, false, INT_MIN}, {INT_MIN, -1, true, INT_MAX}, {INT_MIN, INT_MIN, true, 0},
        {INT_MAX, 0, true, INT_MAX},
    };
    for (const SpanCase& row : rows) {
        const AcceptedSpan span = AcceptedOnAxis(row.low, row.extent);
        EXPECT_EQ(span.any, row.any) << row.low << " " << row.extent;
        EXPECT_EQ(span.low, row.low) << row.low << " " << row.extent;
        EXPECT_EQ(span.high, row.high) << row.low << " " << row.extent;
    }
}

// The rule's accepted range, worked out exactly and then wrapped as the
// rule wraps its sums; empty where the wrapped high edge lies below low.
bool Accepted(std::int32_t low, std::int32_t extent, std::int32_t at) {
    std::int64_t high = std::int64_t{low} + std::int64_t{extent};
    constexpr std::int64_t Range = std::int64_t{1} << 32;
    if (high > INT_MAX) {
        high -= Range;
    } else if (high < INT_MIN) {
        high += Range;
    }
    return low <= at && at <= high;
}

// Whether the targets the rule itself gives a pointer past each edge are
// accepted; an edge at the end of the 32-bit range has nothing past it.
bool TargetsAccepted(std::int32_t low, std::int32_t extent) {
    const TrapArea area{low, low, extent, extent};
    const Position pastHigh = ConfinePoint(area, Position{INT_MAX, INT_MAX});
    const Position pastLow = ConfinePoint(area, Position{INT_MIN, INT_MIN});
    return Accepted(low, extent, pastHigh.x) && Accepted(low, extent, pastLow.x);
}

TEST(AxisHasRest, AgreesWithTheRulesOwnTargets) {
    const std::int32_t values[] = {INT_MIN, INT_MIN + 1, INT_MIN + 2, -1024, -2,          -1,          0,
                                   1,       2,           1023,        1919,  INT_MAX - 2, INT_MAX - 1, INT_MAX};
    for (const std::int32_t low : values) {
        for (const std::int32_t extent : values) {
            EXPECT_EQ(AxisHasRest(low, extent), TargetsAccepted(low, extent)) << low << " " << extent;
        }
    }
}

TEST(AxisHasRest, IsWhereTheEdgeTableStopsAPushedPointer) {
    for (const EdgeOutcome& row : ReadEdgeOutcomes(TETHRA_EDGE_OUTCOMES)) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AxisHasRest(row.area.X, row.area.WIDTH), row.stop[0].has_value());
        EXPECT_EQ(AxisHasRest(row.area.X, row.area.WIDTH), row.stop[1].has_value());
        EXPECT_EQ(AxisHasRest(row.area.Y, row.area.HEIGHT), row.stop[2].has_value());
        EXPECT_EQ(AxisHasRest(row.area.Y, row.area.HEIGHT), row.stop[3].has_value());
        EXPECT_EQ(AreaHasRest(row.area), row.stop[0] && row.stop[2]);
    }
}

struct AreaCase {
    TrapArea area;
    bool rest;
};

TEST(AreaHasRest, NeedsRestOnBothAxes) {
    const AreaCase rows[] = {
        {{0, 0, 1, 1}, true},
        {{-5, -5, 1920, 1080}, true},
        {{0, 0, 0, 10}, false},
        {{0, 0, 10, 0}, false},
        {{0, 0, -1, 10}, false},
        {{0, 0, 10, INT_MIN}, false},
        {{1, 0, INT_MAX, 100}, false},
        {{INT_MIN, INT_MIN, -1, -1}, true},
        {{INT_MIN, INT_MIN, INT_MIN, INT_MIN}, true},
    };
    for (const AreaCase& row : rows) {
        const TrapArea& a = row.area;
        EXPECT_EQ(AreaHasRest(a), row.rest) << a.X << " " << a.Y << " " << a.WIDTH << " " << a.HEIGHT;
    }
}

struct CommandCase {
    const char16_t* parameters;
    bool rest;
};

// The rectangles as the reading makes them of what the user types.
TEST(AreaHasRest, OfTheRectanglesTheCommandLineGives) {
    const CommandCase rows[] = {
        {u"0 0 1919 1079", true},
        {u"1 0 2147483647 100", false},
        {u"-2147483648 -2147483648 -1 -1", true},
        {u"4294967295 4294967295 4294967295 4294967295", true},
        {u"100 100 0 500", false},
    };
    for (const CommandCase& row : rows) {
        ArgumentText = row.parameters;
        ReadTrapArea();
        const TrapArea area = SharedTrapArea;
        ArgumentText = u"";
        SharedTrapArea = TrapArea{0, 0, 0, 0};
        EXPECT_EQ(AreaHasRest(area), row.rest) << area.X << " " << area.Y << " " << area.WIDTH << " " << area.HEIGHT;
    }
}

}  // namespace
