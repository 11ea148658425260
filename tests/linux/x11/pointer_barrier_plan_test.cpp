#include "linux/x11/pointer_barrier_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cmath>
#include <optional>
#include <random>
#include <sstream>
#include <tuple>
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
    constexpr std::int32_t A = WholeLineFrom;
    constexpr std::int32_t B = WholeLineTo;
    // clang-format off
    const PlanCase rows[] = {
        {"inside_the_screen", {200, 150, 600, 500}, Corner, Screen,
         {{200, A, 200, B, P::PositiveX}, {801, A, 801, B, P::NegativeX},
          {A, 150, B, 150, P::PositiveY}, {A, 651, B, 651, P::NegativeY}}},
        {"one_pixel_wide", {10, 10, 1, 1}, Corner, Screen,
         {{10, A, 10, B, P::PositiveX}, {12, A, 12, B, P::NegativeX},
          {A, 10, B, 10, P::PositiveY}, {A, 12, B, 12, P::NegativeY}}},
        {"the_whole_screen", {0, 0, 1279, 1023}, Corner, Screen, {}},
        {"more_than_the_screen", {-10, -10, 2000, 2000}, Corner, Screen, {}},
        // Right and bottom edges on the last pixel but one: the lines lie on
        // the last pixel.
        {"short_of_the_far_border", {0, 0, 1278, 1022}, Corner, Screen,
         {{1279, A, 1279, B, P::NegativeX}, {A, 1023, B, 1023, P::NegativeY}}},
        {"on_the_near_border", {0, 0, 600, 500}, Corner, Screen,
         {{601, A, 601, B, P::NegativeX}, {A, 501, B, 501, P::NegativeY}}},
        {"partly_past_the_screen", {1000, 900, 500, 400}, Corner, Screen,
         {{1000, A, 1000, B, P::PositiveX}, {A, 900, B, 900, P::PositiveY}}},
        {"wholly_past_the_screen", {2000, 100, 100, 100}, Corner, Screen, {}},
        {"wholly_before_the_screen", {-500, -400, 100, 100}, Corner, Screen, {}},
        // The primary monitor right of another: the trap's 0 0 is the root's 1024 0.
        {"primary_right_of_another", {0, 0, 1279, 1023}, {1024, 0}, {2304, 1024},
         {{1024, A, 1024, B, P::PositiveX}}},
        {"left_of_and_above_the_origin", {-100, -50, 300, 200}, {1024, 100}, {2304, 1024},
         {{924, A, 924, B, P::PositiveX}, {1225, A, 1225, B, P::NegativeX},
          {A, 50, B, 50, P::PositiveY}, {A, 251, B, 251, P::NegativeY}}},
        // An axis with no rest gets no lines; the other axis's lines are
        // whole, wherever the trap pushes the pointer along them.
        {"zero_width", {100, 100, 0, 200}, Corner, Screen,
         {{A, 100, B, 100, P::PositiveY}, {A, 301, B, 301, P::NegativeY}}},
        {"negative_height", {100, 100, 200, -5}, Corner, Screen,
         {{100, A, 100, B, P::PositiveX}, {301, A, 301, B, P::NegativeX}}},
        {"wrapped_width", {1, 0, INT_MAX, 100}, Corner, Screen, {{A, 101, B, 101, P::NegativeY}}},
        {"no_extent", {10, 10, 0, 0}, Corner, Screen, {}},
        {"wrapped_onto_the_whole_range", {INT_MIN, INT_MIN, -1, -1}, Corner, Screen, {}},
        // The edges wrap to 0: columns and rows up to 0 are inside.
        {"all_most_negative", {INT_MIN, INT_MIN, INT_MIN, INT_MIN}, Corner, Screen,
         {{1, A, 1, B, P::NegativeX}, {A, 1, B, 1, P::NegativeY}}},
        // Far past the 16-bit root on either side, with a huge origin.
        {"far_off_with_the_origin", {INT_MAX - 10, INT_MIN, 5, 5}, {32767, 32767}, Screen, {}},
        // The left edge on the last column: the rows meet the root in two pixels.
        {"on_the_last_column", {1279, 100, 100, 100}, Corner, Screen,
         {{1279, A, 1279, B, P::PositiveX}, {A, 100, B, 100, P::PositiveY},
          {A, 201, B, 201, P::NegativeY}}},
        // Columns left of the root, a pixel wider meeting it in one: the rows
        // get no lines.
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
// inside it, each whole, where the other axis's lines a pixel further out,
// cut to the root, leave two pixels or more.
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
            plan.push_back({x, WholeLineFrom, x, WholeLineTo, vertical[i]});
        }
    }
    const Passage horizontal[] = {Passage::PositiveY, Passage::NegativeY};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i] > 0 && rows[i] < root.height && left < right) {
            const auto y = static_cast<std::int32_t>(rows[i]);
            plan.push_back({WholeLineFrom, y, WholeLineTo, y, horizontal[i]});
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

// The X server's reckoning of a relative motion against barriers, as
// Xi/xibarriers.c does it (input_constrain_cursor, barrier_is_blocking, in
// its float arithmetic), then the root's border (mi/mipointer.c).
enum Direction : int { PositiveX = 1, PositiveY = 2, NegativeX = 4, NegativeY = 8 };

int Passes(Passage passage) {
    constexpr int Bits[] = {PositiveX, NegativeX, PositiveY, NegativeY};
    return Bits[static_cast<int>(passage)];
}

int DirectionOf(Position from, Position to) {
    return (to.x > from.x ? PositiveX : 0) | (to.x < from.x ? NegativeX : 0) | (to.y > from.y ? PositiveY : 0) |
           (to.y < from.y ? NegativeY : 0);
}

// Ends along the line: both negative, the whole line; one negative, a ray.
// The server sorts them only when neither is negative.
bool InsideSegment(int v, int end1, int end2) {
    if (end1 < 0 && end2 < 0) {
        return true;
    }
    if (end1 < 0) {
        return v <= end2;
    }
    if (end2 < 0) {
        return v >= end1;
    }
    return v >= std::min(end1, end2) && v <= std::max(end1, end2);
}

// The distance to where the motion meets the barrier, if it does. The
// server takes that point at start - t * (end - start) along the line: the
// motion mirrored about its start. A motion that does not move across the
// line gives it an infinite or undefined t, and so a distance that is
// never the nearest.
std::optional<double> Meets(const PlannedBarrier& b, Position from, Position to) {
    const bool vertical = b.x1 == b.x2;
    const int line = vertical ? b.x1 : b.y1;
    const int start = vertical ? from.x : from.y;
    const int end = vertical ? to.x : to.y;
    const int alongStart = vertical ? from.y : from.x;
    const int alongEnd = vertical ? to.y : to.x;
    if (end == start) {
        return std::nullopt;
    }
    const float t = (static_cast<float>(line) - static_cast<float>(start)) / static_cast<float>(end - start);
    if (t < 0 || t > 1 || (end > start && t == 0)) {
        return std::nullopt;
    }
    const float along = t * static_cast<float>(alongStart - alongEnd) + static_cast<float>(alongStart);
    if (!InsideSegment(static_cast<int>(along), vertical ? b.y1 : b.x1, vertical ? b.y2 : b.x2)) {
        return std::nullopt;
    }
    return std::hypot(static_cast<double>(along) - alongStart, static_cast<double>(line) - start);
}

// Where a relative motion from from to to leaves the pointer: the nearest
// barrier that blocks it clamps its axis, then the next one the rest, each
// barrier once; the server looks at the barriers made last first.
Position ServerMotion(const std::vector<PlannedBarrier>& barriers, Position from, Position to, PixelSize root) {
    Position current = from;
    Position end = to;
    std::vector<bool> seen(barriers.size(), false);
    int direction = DirectionOf(from, to);
    while (direction != 0) {
        std::optional<std::size_t> nearest;
        double least = INT_MAX;
        for (std::size_t i = barriers.size(); i-- > 0;) {
            if (seen[i] || (Passes(barriers[i].passage) & direction) == direction) {
                continue;
            }
            const std::optional<double> distance = Meets(barriers[i], current, end);
            if (distance && least > *distance) {
                least = *distance;
                nearest = i;
            }
        }
        if (!nearest) {
            break;
        }
        seen[*nearest] = true;
        const PlannedBarrier& b = barriers[*nearest];
        const int blocked = direction & ~Passes(b.passage);
        if (b.x1 == b.x2) {
            end.x = (blocked & NegativeX) != 0 ? b.x1 : (blocked & PositiveX) != 0 ? b.x1 - 1 : end.x;
            direction &= ~(PositiveX | NegativeX);
            current.x = end.x;
        } else {
            end.y = (blocked & NegativeY) != 0 ? b.y1 : (blocked & PositiveY) != 0 ? b.y1 - 1 : end.y;
            direction &= ~(PositiveY | NegativeY);
            current.y = end.y;
        }
    }
    return {std::clamp(end.x, 0, root.width - 1), std::clamp(end.y, 0, root.height - 1)};
}

// The rectangle of the report, 100 100 499 399 on a 1024 x 768
// root, and its lines as they were laid before: each reaching a pixel past
// the corners.
constexpr TrapArea Reported{100, 100, 499, 399};
constexpr PixelSize Small{1024, 768};
const std::vector<PlannedBarrier> ReachingPastTheCorners = {
    {100, 99, 100, 501, Passage::PositiveX},
    {600, 99, 600, 501, Passage::NegativeX},
    {99, 100, 601, 100, Passage::PositiveY},
    {99, 500, 601, 500, Passage::NegativeY},
};

bool Inside(const TrapArea& area, Position p) {
    return p.x >= area.X && p.x <= area.X + area.WIDTH && p.y >= area.Y && p.y <= area.Y + area.HEIGHT;
}

Position Clamped(const TrapArea& area, Position p) {
    return {std::clamp(p.x, area.X, area.X + area.WIDTH), std::clamp(p.y, area.Y, area.Y + area.HEIGHT)};
}

TEST(PlanPointerBarriers, HoldsSmallDiagonalStepsNearTheCornersThatTheServerMirrorsPastShorterLines) {
    struct Step {
        const char* name;
        Position from;
        Position by;
        bool leaksPastShorterLines;
    };
    // Across each edge near each of its corners, sliding away from the
    // corner along the edge; then a straight push and one into a corner,
    // which shorter lines held too.
    const Step steps[] = {
        {"bottom_near_left_sliding_right", {100, 497}, {4, 3}, true},
        {"bottom_near_right_sliding_left", {599, 497}, {-4, 3}, true},
        {"top_near_left_sliding_right", {100, 102}, {4, -3}, true},
        {"top_near_right_sliding_left", {599, 102}, {-6, -3}, true},
        {"left_near_top_sliding_down", {102, 100}, {-3, 4}, true},
        {"left_near_bottom_sliding_up", {102, 499}, {-3, -6}, true},
        {"right_near_top_sliding_down", {599, 100}, {3, 4}, true},
        {"right_near_bottom_sliding_up", {599, 499}, {3, -9}, true},
        {"straight_down", {300, 497}, {0, 5}, false},
        {"into_the_bottom_right_corner", {597, 497}, {3, 3}, false},
    };
    const std::vector<PlannedBarrier> plan = PlanPointerBarriers(Reported, Corner, Small);
    ASSERT_EQ(plan.size(), 4U);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const Position to{step.from.x + step.by.x, step.from.y + step.by.y};
        ASSERT_TRUE(Inside(Reported, step.from));
        ASSERT_FALSE(Inside(Reported, to));
        EXPECT_EQ(Inside(Reported, ServerMotion(ReachingPastTheCorners, step.from, to, Small)),
                  !step.leaksPastShorterLines);
        EXPECT_EQ(ServerMotion(plan, step.from, to, Small), Clamped(Reported, to));
    }
}

// A mouse's path, as tests/e2e/harness/mouse_paths.py walks it: runs of 5
// to 60 steps, each run of steps up to 4, 8, 16 or 30 pixels (slow and fast
// moves) towards a point anywhere on the root, near the rectangle or near
// one of its corners, the heading turning a little at every step, with two
// pixels of tremor. Held by an edge, the steps slide along it, into a
// corner and out of it. Each step is a motion of its own from where the
// last one left the pointer.
// The walks are seeded, so that each run of the tests takes the same steps.
struct MouseWalk {
    MouseWalk(unsigned seed, PixelSize size, const TrapArea& aim) : random(seed), root(size), area(aim) {}

    std::mt19937 random;
    PixelSize root;
    TrapArea area;
    double heading = 0;
    int left = 0;
    int fastest = 1;

    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    Position Target() {
        const int right = area.X + area.WIDTH;
        const int bottom = area.Y + area.HEIGHT;
        switch (Between(0, 2)) {
        case 0:
            return {Between(-40, root.width + 40), Between(-40, root.height + 40)};
        case 1:
            return {Between(area.X - 40, right + 40), Between(area.Y - 40, bottom + 40)};
        default:
            return {(Between(0, 1) == 0 ? area.X : right) + Between(-40, 40),
                    (Between(0, 1) == 0 ? area.Y : bottom) + Between(-40, 40)};
        }
    }

    Position Step(Position at) {
        if (left == 0) {
            const Position target = Target();
            heading = std::atan2(target.y - at.y, target.x - at.x);
            left = Between(5, 60);
            constexpr int Speeds[] = {4, 8, 16, 30};
            fastest = Speeds[Between(0, 3)];
        }
        --left;
        heading += std::normal_distribution<double>(0.0, 0.1)(random);
        const int speed = Between(1, fastest);
        return {at.x + static_cast<int>(std::lround(std::cos(heading) * speed)) + Between(-2, 2),
                at.y + static_cast<int>(std::lround(std::sin(heading) * speed)) + Between(-2, 2)};
    }
};

constexpr int WalkSteps = 20000;
constexpr unsigned WalkSeed = 23;

TEST(PlanPointerBarriers, KeepAMousesRandomWalkInsideWhereShorterLinesLeak) {
    const std::vector<PlannedBarrier> plan = PlanPointerBarriers(Reported, Corner, Small);
    for (const auto& [name, barriers, leaks] :
         {std::tuple{"the plan", plan, false},
          std::tuple{"lines a pixel past the corners", ReachingPastTheCorners, true}}) {
        SCOPED_TRACE(name);
        MouseWalk walk(WalkSeed, Small, Reported);
        Position at{Reported.X + Reported.WIDTH / 2, Reported.Y + Reported.HEIGHT / 2};
        int escapes = 0;
        int onEdges = 0;
        for (int i = 0; i < WalkSteps; ++i) {
            at = ServerMotion(barriers, at, walk.Step(at), Small);
            if (!Inside(Reported, at)) {
                ++escapes;
                at = Clamped(Reported, at);  // the trap puts it back
            }
            onEdges += at.x == Reported.X || at.x == Reported.X + Reported.WIDTH || at.y == Reported.Y ||
                               at.y == Reported.Y + Reported.HEIGHT
                           ? 1
                           : 0;
        }
        EXPECT_EQ(escapes > 0, leaks) << escapes << " escapes";
        // The walk spends much of its time against the edges.
        EXPECT_GE(onEdges, WalkSteps / 10);
    }
}

// Where an axis of a shared table row keeps a pointer on this root: its
// stop columns or rows cut to the root; none where it has no rest.
std::optional<std::pair<std::int64_t, std::int64_t>> Held(const std::optional<std::int32_t>& low,
                                                          const std::optional<std::int32_t>& high, std::int32_t origin,
                                                          std::int32_t size) {
    if (!low || !high) {
        return std::nullopt;
    }
    return std::pair{std::max<std::int64_t>(0, std::int64_t{*low} + origin),
                     std::min<std::int64_t>(size - 1, std::int64_t{*high} + origin)};
}

TEST(PlanPointerBarriers, KeepAMousesRandomWalkWhereTheSharedEdgeTableStopsIt) {
    const std::vector<EdgeOutcome> rows = ReadEdgeOutcomes(TETHRA_EDGE_OUTCOMES);
    const std::pair<Position, PixelSize> roots[] = {{Corner, Screen}, {{1200, 1000}, {3000, 2500}}};
    std::size_t walked = 0;
    for (const EdgeOutcome& row : rows) {
        for (const auto& [origin, root] : roots) {
            SCOPED_TRACE(row.name + " origin " + std::to_string(origin.x) + "," + std::to_string(origin.y));
            const auto columns = Held(row.stop[0], row.stop[1], origin.x, root.width);
            const auto lines = Held(row.stop[2], row.stop[3], origin.y, root.height);
            if ((columns && columns->first > columns->second) || (lines && lines->first > lines->second)) {
                continue;  // the rectangle does not meet this root
            }
            const auto within = [](const auto& span, std::int32_t v) {
                return !span || (v >= span->first && v <= span->second);
            };
            const auto middle = [](const auto& span, std::int32_t size) {
                return span ? static_cast<std::int32_t>((span->first + span->second) / 2) : size / 2;
            };
            const std::vector<PlannedBarrier> plan = PlanPointerBarriers(row.area, origin, root);
            // The walk aims at where the pointer is kept, in root pixels.
            const auto from = [](const auto& span) { return span ? static_cast<std::int32_t>(span->first) : 0; };
            const auto extent = [](const auto& span, std::int32_t size) {
                return span ? static_cast<std::int32_t>(span->second - span->first) : size - 1;
            };
            const TrapArea kept{from(columns), from(lines), extent(columns, root.width), extent(lines, root.height)};
            MouseWalk walk(WalkSeed + static_cast<unsigned>(walked), root, kept);
            Position at{middle(columns, root.width), middle(lines, root.height)};
            int escapes = 0;
            for (int i = 0; i < WalkSteps; ++i) {
                at = ServerMotion(plan, at, walk.Step(at), root);
                if (!within(columns, at.x) || !within(lines, at.y)) {
                    ++escapes;
                    at = {middle(columns, root.width), middle(lines, root.height)};
                }
            }
            EXPECT_EQ(escapes, 0);
            ++walked;
        }
    }
    EXPECT_GE(walked, rows.size());
}

}  // namespace
