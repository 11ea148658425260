/*
 * Checks the conversion between root coordinates and trap coordinates, which are counted from the
 * primary monitor's corner. One test sends each point there and back, the next expects far targets
 * to be held to the 16-bit range, and the last covers the sum on a single axis, where nothing is
 * clamped.
 */
#include "linux/coordinates.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

struct TranslationCase {
    Position origin;  // the primary monitor's corner on the root
    int rootX;
    int rootY;
    Position trap;
};

TEST(CoordinatesTest, PrimaryCornerIsZeroAndMonitorsLeftOrAboveAreNegative) {
    const TranslationCase rows[] = {
        {{0, 0}, 0, 0, {0, 0}},
        {{0, 0}, 1919, 1079, {1919, 1079}},
        // A 1024-wide monitor left of the primary one.
        {{1024, 0}, 1024, 0, {0, 0}},
        {{1024, 0}, 0, 300, {-1024, 300}},
        {{1024, 0}, 1023, 767, {-1, 767}},
        // A monitor above the primary one.
        {{0, 768}, 10, 0, {10, -768}},
        {{1920, 1080}, 3839, 2159, {1919, 1079}},
    };
    for (const TranslationCase& row : rows) {
        const Position trap = ToTrapCoordinates(row.rootX, row.rootY, row.origin);
        EXPECT_EQ(trap, row.trap) << row.rootX << "," << row.rootY << " from " << row.origin.x << "," << row.origin.y;
        // The way back starts from the computed point, so the two functions must undo each other:
        // root 0 300 less 1024 0 is -1024 300, and adding the corner gives 0 300 again.
        const RootPoint back = ToRootCoordinates(trap, row.origin);
        EXPECT_EQ(back.x, row.rootX);
        EXPECT_EQ(back.y, row.rootY);
    }
}

TEST(CoordinatesTest, TargetsBeyondTheProtocolsRangeAreClampedNotWrapped) {
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
    struct Row {
        Position trap;
        Position origin;
        int x;
        int y;
    };
    // Cut to 16 bits, 65541 would become 5, a believable but wrong column. The corner is added
    // before the clamp: 31744 + 1024 is 32768, one too far, and becomes 32767.
    const Row rows[] = {
        {{65536 + 5, 5}, {0, 0}, 32767, 5},       {{-65536 + 5, 5}, {0, 0}, -32768, 5},
        {{Max, Min}, {1024, 768}, 32767, -32768}, {{32767 - 1024, -32768 - 768}, {1024, 768}, 32767, -32768},
        {{32767 - 1023, 0}, {1024, 0}, 32767, 0},
    };
    for (const Row& row : rows) {
        const RootPoint root = ToRootCoordinates(row.trap, row.origin);
        EXPECT_EQ(root.x, row.x) << row.trap.x;
        EXPECT_EQ(root.y, row.y) << row.trap.y;
    }
}

TEST(CoordinatesTest, RootAxisIsExactPastTheProtocolsRange) {
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(RootAxis(0, 1024), 1024);
    EXPECT_EQ(RootAxis(-1024, 1024), 0);
    // The expected sum needs 64 bits, because 2147483647 + 1024 overflows a 32-bit integer.
    EXPECT_EQ(RootAxis(Max, 1024), std::int64_t{Max} + 1024);
    EXPECT_EQ(RootAxis(Min, -768), std::int64_t{Min} - 768);
}

}  // namespace
