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

struct Stretch {
    std::int32_t from;
    std::int32_t to;
};

// The other axis's lines, each a pixel further out, cut to the root; none
// where the cut leaves less than two pixels. An axis with no rest has no
// lines, and the trap may push the pointer anywhere along it: the whole root.
std::optional<Stretch> Across(const std::optional<AxisLines>& lines, std::int32_t size) {
    std::int64_t from = 0;
    std::int64_t to = std::int64_t{size} - 1;
    if (lines) {
        from = std::max(from, lines->low - 1);
        to = std::min(to, lines->high + 1);
    }
    if (from >= to) {
        return std::nullopt;
    }
    return Stretch{static_cast<std::int32_t>(from), static_cast<std::int32_t>(to)};
}

}  // namespace

std::vector<PlannedBarrier> PlanPointerBarriers(const TrapArea& area, Position origin, PixelSize root) {
    const std::optional<AxisLines> columns = BarrierLines(area.X, area.WIDTH, origin.x);
    const std::optional<AxisLines> rows = BarrierLines(area.Y, area.HEIGHT, origin.y);
    const std::optional<Stretch> down = Across(rows, root.height);
    const std::optional<Stretch> along = Across(columns, root.width);
    std::vector<PlannedBarrier> plan;
    if (columns && down) {
        for (const auto& [line, passage] :
             {std::pair{columns->low, Passage::PositiveX}, std::pair{columns->high, Passage::NegativeX}}) {
            if (InsideRoot(line, root.width)) {
                const auto x = static_cast<std::int32_t>(line);
                plan.push_back(PlannedBarrier{x, down->from, x, down->to, passage});
            }
        }
    }
    if (rows && along) {
        for (const auto& [line, passage] :
             {std::pair{rows->low, Passage::PositiveY}, std::pair{rows->high, Passage::NegativeY}}) {
            if (InsideRoot(line, root.height)) {
                const auto y = static_cast<std::int32_t>(line);
                plan.push_back(PlannedBarrier{along->from, y, along->to, y, passage});
            }
        }
    }
    return plan;
}
