#include "trap/confinement.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr std::int32_t Min = -2147483647 - 1;
constexpr std::int32_t Max = 2147483647;

struct PointCase {
    Position read;
    Position put;
};

TEST(ConfinePoint, WorkedExample) {
    // Columns 100 to 300 and rows 50 to 150 are inside, both edges included.
    const TrapArea area{100, 50, 200, 100};
    const PointCase cases[] = {
        {{150, 100}, {150, 100}}, {{100, 50}, {100, 50}},   {{300, 150}, {300, 150}}, {{100, 150}, {100, 150}},
        {{300, 50}, {300, 50}},   {{300, 100}, {300, 100}}, {{150, 150}, {150, 150}}, {{0, 0}, {101, 51}},
        {{150, 0}, {150, 51}},    {{400, 0}, {299, 51}},    {{0, 100}, {101, 100}},   {{400, 100}, {299, 100}},
        {{0, 200}, {101, 149}},   {{150, 200}, {150, 149}}, {{400, 200}, {299, 149}}, {{99, 49}, {101, 51}},
        {{301, 151}, {299, 149}}, {{301, 100}, {299, 100}}, {{150, 49}, {150, 51}},   {{99, 100}, {101, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "read (" << c.read.x << ", " << c.read.y << ")");
        const Position put = ConfinePoint(area, c.read);
        EXPECT_EQ(put.x, c.put.x);
        EXPECT_EQ(put.y, c.put.y);
    }
}

// One axis at a time: x is corrected with X and WIDTH only, y with Y and
// HEIGHT only, so each row is run on both axes with the other one inside.
struct AxisCase {
    std::int32_t low;
    std::int32_t extent;
    std::int32_t read;
    std::int32_t put;
};

void ExpectOnBothAxes(const AxisCase& c) {
    SCOPED_TRACE(::testing::Message() << "low " << c.low << " extent " << c.extent << " read " << c.read);
    const TrapArea xArea{c.low, 0, c.extent, 10};
    const Position onX = ConfinePoint(xArea, Position{c.read, 5});
    EXPECT_EQ(onX.x, c.put) << "on x";
    EXPECT_EQ(onX.y, 5);
    const TrapArea yArea{0, c.low, 10, c.extent};
    const Position onY = ConfinePoint(yArea, Position{5, c.read});
    EXPECT_EQ(onY.y, c.put) << "on y";
    EXPECT_EQ(onY.x, 5);
}

TEST(ConfinePoint, SmallAndNegativeExtents) {
    // clang-format off
    const AxisCase cases[] = {
        {100, 2, 100, 100},  {100, 2, 102, 102},  {100, 2, 103, 101},  {100, 2, 99, 101},
        {100, 1, 101, 101},  {100, 1, 102, 100},  {100, 1, 99, 101},
        // WIDTH 0: only column X is accepted, and both targets lie outside it.
        {100, 0, 100, 100},  {100, 0, 101, 99},   {100, 0, 99, 101},   {100, 0, 150, 99},
        // A negative extent accepts nothing; below hi and below lo, the high
        // edge wins.
        {100, -10, 95, 89},  {100, -10, 91, 89},  {100, -10, 90, 101}, {100, -10, 50, 101},
        {100, -10, 100, 89}, {100, -2, 99, 97},   {100, -2, 98, 101},  {100, -1, 99, 101},
        {100, -1, 100, 98},
    };
    // clang-format on
    for (const auto& c : cases) ExpectOnBothAxes(c);
}

// Each correction fed back as the next reading, as the pointer put there is
// read again.
TEST(ConfinePoint, ZeroOrNegativeExtentAlternatesBetweenTargets) {
    struct Case {
        std::int32_t extent;
        std::int32_t read;
        std::int32_t first;
        std::int32_t second;
    };
    const Case cases[] = {
        {0, 500, 99, 101},
        {0, 150, 99, 101},
        {-10, 500, 89, 101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "extent " << c.extent << " read " << c.read);
        const TrapArea area{100, 0, c.extent, 10};
        const Position first = ConfinePoint(area, Position{c.read, 5});
        const Position second = ConfinePoint(area, first);
        const Position third = ConfinePoint(area, second);
        EXPECT_EQ(first.x, c.first);
        EXPECT_EQ(second.x, c.second);
        EXPECT_EQ(third.x, c.first);
    }
}

TEST(ConfinePoint, WrapsAroundAtTheEndsOfTheRange) {
    // clang-format off
    const AxisCase cases[] = {
        // WIDTH -2^31, what an out-of-range width parameter reads as.
        {0, Min, Min, 1},           {0, Min, 0, Max},           {0, Min, Max, Max},  {0, Min, -1, Max},
        // hi wraps to -2^31: every x but -2^31 lies above it.
        {1, Max, Min, 2},           {1, Max, 1, Max},           {1, Max, Max, Max},
        // The corrections wrap onto the position read.
        {Max, 1, Max, Max},         {Max, 1, Min, Min},         {Max, 1, 0, Max},
        // hi wraps up to 2^31 - 1: every x is accepted.
        {Min, -1, Min, Min},        {Min, -1, 0, 0},            {Min, -1, Max, Max},
        // Far off any screen, targets are returned as they are.
        {1000000, 10, 0, 1000001},  {-1000000, 10, 0, -999991},
    };
    // clang-format on
    for (const auto& c : cases) ExpectOnBothAxes(c);
}

}  // namespace
