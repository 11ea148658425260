#include "linux/x11/pointer_barrier_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "trap/edge_outcomes.h"

namespace {

constexpr PixelSize Screen{1280, 1024};
constexpr Position Corner{0, 0};

std::string Describe(const PlannedBarrier& b) {
    constexpr const char* Names[] = {"+x", "-x", "+y", "-y"};
    std::ostringstream text;
    text << "(" << b.x1 << "," << b.y1 << ")-(" << b.x2 << "," << b.y2 << ") " << Names[static_cast<int>(b.passage)];
    return text.str();
}

std::string Describe(const std::vector<PlannedBarrier>& plan) {
    std::string text;
    for (const PlannedBarrier& b : plan) {
        text += Describe(b) + "; ";
    }
    return text;
}

struct PlanCase {
    const char* name;
    TrapArea area;
    Position origin;
    PixelSize root;
    std::vector<PlannedBarrier> plan;
};

TEST(PlanPointerBarriers, EdgesInsideTheRootEachLettingMotionOnlyInwards) {
    using P = Passage;
    // clang-format off
    const PlanCase rows[] = {
        {"inside_the_screen", {200, 150, 600, 500}, Corner, Screen,
         {{200, 149, 200, 652, P::PositiveX}, {801, 149, 801, 652, P::NegativeX},
          {199, 150, 802, 150, P::PositiveY}, {199, 651, 802, 651, P::NegativeY}}},
        {"one_pixel_wide", {10, 10, 1, 1}, Corner, Screen,
         {{10, 9, 10, 13, P::PositiveX}, {12, 9, 12, 13, P::NegativeX},
          {9, 10, 13, 10, P::PositiveY}, {9, 12, 13, 12, P::NegativeY}}},
        {"the_whole_screen", {0, 0, 1279, 1023}, Corner, Screen, {}},
        {"more_than_the_screen", {-10, -10, 2000, 2000}, Corner, Screen, {}},
        // Right and bottom edges on the last pixel but one: the lines lie on
        // the last pixel, and the stretches end there.
        {"short_of_the_far_border", {0, 0, 1278, 1022}, Corner, Screen,
         {{1279, 0, 1279, 1023, P::NegativeX}, {0, 1023, 1279, 1023, P::NegativeY}}},
        {"on_the_near_border", {0, 0, 600, 500}, Corner, Screen,
         {{601, 0, 601, 502, P::NegativeX}, {0, 501, 602, 501, P::NegativeY}}},
        {"partly_past_the_screen", {1000, 900, 500, 400}, Corner, Screen,
         {{1000, 899, 1000, 1023, P::PositiveX}, {999, 900, 1279, 900, P::PositiveY}}},
        {"wholly_past_the_screen", {2000, 100, 100, 100}, Corner, Screen, {}},
        {"wholly_before_the_screen", {-500, -400, 100, 100}, Corner, Screen, {}},
        // The primary monitor right of another: the trap's 0 0 is the root's 1024 0.
        {"primary_right_of_another", {0, 0, 1279, 1023}, {1024, 0}, {2304, 1024},
         {{1024, 0, 1024, 1023, P::PositiveX}}},
        {"left_of_and_above_the_origin", {-100, -50, 300, 200}, {1024, 100}, {2304, 1024},
         {{924, 49, 924, 252, P::PositiveX}, {1225, 49, 1225, 252, P::NegativeX},
          {923, 50, 1226, 50, P::PositiveY}, {923, 251, 1226, 251, P::NegativeY}}},
        // An axis with no rest gets no lines, and the other axis's lines span
        // the whole root, wherever the trap pushes the pointer along it.
        {"zero_width", {100, 100, 0, 200}, Corner, Screen,
         {{0, 100, 1279, 100, P::PositiveY}, {0, 301, 1279, 301, P::NegativeY}}},
        {"negative_height", {100, 100, 200, -5}, Corner, Screen,
         {{100, 0, 100, 1023, P::PositiveX}, {301, 0, 301, 1023, P::NegativeX}}},
        {"wrapped_width", {1, 0, INT_MAX, 100}, Corner, Screen, {{0, 101, 1279, 101, P::NegativeY}}},
        {"no_extent", {10, 10, 0, 0}, Corner, Screen, {}},
        {"wrapped_onto_the_whole_range", {INT_MIN, INT_MIN, -1, -1}, Corner, Screen, {}},
        // The edges wrap to 0: columns and rows up to 0 are inside.
        {"all_most_negative", {INT_MIN, INT_MIN, INT_MIN, INT_MIN}, Corner, Screen,
         {{1, 0, 1, 2, P::NegativeX}, {0, 1, 2, 1, P::NegativeY}}},
        // Far past the 16-bit root on either side, with a huge origin.
        {"far_off_with_the_origin", {INT_MAX - 10, INT_MIN, 5, 5}, {32767, 32767}, Screen, {}},
        // The left edge on the last column: the rows' lines are cut to two pixels.
        {"on_the_last_column", {1279, 100, 100, 100}, Corner, Screen,
         {{1279, 99, 1279, 202, P::PositiveX}, {1278, 100, 1279, 100, P::PositiveY},
          {1278, 201, 1279, 201, P::NegativeY}}},
        // Columns left of the root: the rows' lines, cut to its first pixel, stop nothing.
        {"cut_to_one_pixel", {-100, 100, 98, 100}, Corner, Screen, {}},
    };
    // clang-format on
    for (const PlanCase& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<PlannedBarrier> plan = PlanPointerBarriers(row.area, row.origin, row.root);
        EXPECT_EQ(Describe(plan), Describe(row.plan));
    }
}

// The shared table of where a pushed pointer stops (tests/trap/edge_outcomes.h):
// each stop column or row becomes the X server's barrier line (a line stops
// motion towards positive coordinates on the pixel before it, towards
// negative ones on itself).

// The barriers a row's stops call for on this root: the lines strictly
// inside it, spanning a pixel past the other axis's lines, cut to the root.
std::vector<PlannedBarrier> FromStops(const EdgeOutcome& row, Position origin, PixelSize root) {
    const auto lines = [](const std::optional<std::int32_t>& low, const std::optional<std::int32_t>& high,
                          std::int32_t shift) {
        std::vector<std::int64_t> found;
        if (low && high) {
            found = {std::int64_t{*low} + shift, std::int64_t{*high} + 1 + shift};
        }
        return found;
    };
    const std::vector<std::int64_t> columns = lines(row.stop[0], row.stop[1], origin.x);
    const std::vector<std::int64_t> rows = lines(row.stop[2], row.stop[3], origin.y);
    const auto stretch = [](const std::vector<std::int64_t>& across, std::int32_t size) {
        std::int64_t from = across.empty() ? 0 : std::max<std::int64_t>(0, across[0] - 1);
        std::int64_t to = across.empty() ? size - 1 : std::min<std::int64_t>(size - 1, across[1] + 1);
        return std::pair{from, to};
    };
    const auto [top, bottom] = stretch(rows, root.height);
    const auto [left, right] = stretch(columns, root.width);
    std::vector<PlannedBarrier> plan;
    const Passage vertical[] = {Passage::PositiveX, Passage::NegativeX};
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i] > 0 && columns[i] < root.width && top < bottom) {
            const auto x = static_cast<std::int32_t>(columns[i]);
            plan.push_back({x, static_cast<std::int32_t>(top), x, static_cast<std::int32_t>(bottom), vertical[i]});
        }
    }
    const Passage horizontal[] = {Passage::PositiveY, Passage::NegativeY};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i] > 0 && rows[i] < root.height && left < right) {
            const auto y = static_cast<std::int32_t>(rows[i]);
            plan.push_back({static_cast<std::int32_t>(left), y, static_cast<std::int32_t>(right), y, horizontal[i]});
        }
    }
    return plan;
}

TEST(PlanPointerBarriers, StopsThePointerWhereTheSharedEdgeTableSays) {
    const std::vector<EdgeOutcome> rows = ReadEdgeOutcomes(TETHRA_EDGE_OUTCOMES);
    ASSERT_GE(rows.size(), 10U) << TETHRA_EDGE_OUTCOMES;
    // The root's corner as the trap's 0 0, and a primary monitor in the middle
    // of a bigger root, so that rows off one root lie on the other.
    const std::pair<Position, PixelSize> roots[] = {{Corner, Screen}, {{1200, 1000}, {3000, 2500}}};
    std::size_t withBarriers = 0;
    for (const EdgeOutcome& row : rows) {
        for (const auto& [origin, root] : roots) {
            SCOPED_TRACE(row.name + " origin " + std::to_string(origin.x) + "," + std::to_string(origin.y));
            const std::vector<PlannedBarrier> plan = PlanPointerBarriers(row.area, origin, root);
            EXPECT_EQ(Describe(plan), Describe(FromStops(row, origin, root)));
            withBarriers += plan.empty() ? 0U : 1U;
        }
    }
    // Most rows lie on a root, so the comparison is not of empty plans only.
    EXPECT_GE(withBarriers, rows.size());
}

}  // namespace
