#pragma once

#include <cstdint>
#include <vector>

#include "geometry.h"

// Which pointer barriers hold a mouse inside the trap's rectangle: one line
// along each edge that lies inside the root window, letting motion through
// only inwards. The X server stops motion that a barrier blocks on the pixel
// before the line when it moves towards positive coordinates and on the
// line itself when it moves towards negative ones, so the right barrier
// lies one column past X + WIDTH and the left one on X (rows likewise), and
// the pointer comes to rest on the rectangle's own edge pixels. Each line is
// the whole line across the root (see PlanPointerBarriers), so that no
// motion, diagonal or straight, slips past an end.

// The one direction in which a barrier lets the pointer through.
enum class Passage { PositiveX, NegativeX, PositiveY, NegativeY };

// A line of the root window as the protocol carries it: x1 == x2 (vertical)
// or y1 == y2 (horizontal), 16-bit root coordinates; along the line, both
// ends negative (WholeLineFrom, WholeLineTo) is the whole line to the server.
struct PlannedBarrier {
    std::int32_t x1;
    std::int32_t y1;
    std::int32_t x2;
    std::int32_t y2;
    Passage passage;
};

constexpr std::int32_t WholeLineFrom = -32768;
constexpr std::int32_t WholeLineTo = -1;

constexpr bool operator==(const PlannedBarrier& a, const PlannedBarrier& b) {
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.passage == b.passage;
}

// The barriers for area (the trap's coordinates) on a root window of size
// root whose point origin is the trap's 0 0. An axis where the rule leaves
// no point at rest gets none: the trap pushes the pointer to and fro there,
// and a barrier would only stop it on the way. An edge on or past the
// root's border needs none, as the border stops the pointer already, and
// neither does an edge whose rectangle, a pixel wider across it, meets the
// root in less than two pixels across. In the order left, right, top, bottom.
std::vector<PlannedBarrier> PlanPointerBarriers(const TrapArea& area, Position origin, PixelSize root);
