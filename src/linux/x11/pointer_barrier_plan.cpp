#include "linux/x11/pointer_barrier_plan.h"

#include <algorithm>
#include <optional>

#include "linux/coordinates.h"
#include "linux/rest_points.h"

namespace {

// An axis's two barrier lines in root pixels: 64 bits, as a 32-bit
// rectangle plus its origin may lie far off the root.
struct AxisLines {
    std::int64_t low;
    std::int64_t high;
};

std::optional<AxisLines> BarrierLines(std::int32_t low, std::int32_t extent, std::int32_t origin) {
    if (!AxisHasRest(low, extent)) {
        return std::nullopt;
    }
    const AcceptedSpan accepted = AcceptedOnAxis(low, extent);
    return AxisLines{RootAxis(accepted.low, origin), RootAxis(accepted.high, origin) + 1};
}

// A line at this coordinate stops anything only strictly inside the root:
// on its first pixel or past its last one the border does the same.
bool InsideRoot(std::int64_t line, std::int32_t size) {
    return line > 0 && line < size;
}

// Whether the other axis's lines, each a pixel further out and cut to the
// root, leave two pixels or more across it: if not, the rectangle hardly
// meets the root there and no pointer rests by the edge. An axis with no
// rest has no lines, and the trap may push the pointer anywhere along it.
bool MeetsRoot(const std::optional<AxisLines>& lines, std::int32_t size) {
    std::int64_t from = 0;
    std::int64_t to = std::int64_t{size} - 1;
    if (lines) {
        from = std::max(from, lines->low - 1);
        to = std::min(to, lines->high + 1);
    }
    return from < to;
}

}  // namespace

// The X server (Xi/xibarriers.c, barrier_is_blocking) finds where a motion
// meets a barrier's line with the motion mirrored about its start
// (t * (a - b) + a for a + t * (b - a)): a diagonal step near a corner meets
// the line, by its reckoning, past the barrier's end and crosses. It takes a
// line whose two ends along it are both negative for the whole line, so
// each barrier is that, and no mirrored point falls off it.
std::vector<PlannedBarrier> PlanPointerBarriers(const TrapArea& area, Position origin, PixelSize root) {
    const std::optional<AxisLines> columns = BarrierLines(area.X, area.WIDTH, origin.x);
    const std::optional<AxisLines> rows = BarrierLines(area.Y, area.HEIGHT, origin.y);
    std::vector<PlannedBarrier> plan;
    if (columns && MeetsRoot(rows, root.height)) {
        for (const auto& [line, passage] :
             {std::pair{columns->low, Passage::PositiveX}, std::pair{columns->high, Passage::NegativeX}}) {
            if (InsideRoot(line, root.width)) {
                const auto x = static_cast<std::int32_t>(line);
                plan.push_back(PlannedBarrier{x, WholeLineFrom, x, WholeLineTo, passage});
            }
        }
    }
    if (rows && MeetsRoot(columns, root.width)) {
        for (const auto& [line, passage] :
             {std::pair{rows->low, Passage::PositiveY}, std::pair{rows->high, Passage::NegativeY}}) {
            if (InsideRoot(line, root.height)) {
                const auto y = static_cast<std::int32_t>(line);
                plan.push_back(PlannedBarrier{WholeLineFrom, y, WholeLineTo, y, passage});
            }
        }
    }
    return plan;
}
