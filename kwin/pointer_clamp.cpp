/*
 * Works out, without calling KWin, where a device's motion may end and whether a pointer already
 * somewhere must be put back. ClampMotion holds fractional targets on the axes that rest, while
 * PutBackAt asks ConfinePoint about whole pixels and turns its answer back into desktop
 * coordinates.
 */
#include "kwin/pointer_clamp.h"

#include <algorithm>
#include <cmath>

#include "trap/confinement.h"

namespace {

std::int32_t Wrap(std::int64_t n) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(n)));
}

std::int32_t HighEdge(std::int32_t low, std::int32_t extent) {
    return Wrap(std::int64_t{low} + extent);
}

double ClampAxis(double target, std::int32_t origin, std::int32_t low, std::int32_t extent) {
    if (!AxisRests(low, extent)) {
        return target;
    }
    // With origin 1920, low 100 and extent 200, a target of 2500 is 580 in the trap, is held to
    // 300 and ends at 2220. AxisRests has made sure that low is below high, as std::clamp
    // requires.
    const double trap = target - origin;
    return std::clamp(trap, static_cast<double>(low), static_cast<double>(HighEdge(low, extent))) + origin;
}

// The pixel under a desktop position, in the trap's coordinates.
std::int32_t TrapPixel(double p, std::int32_t origin) {
    // floor, not a plain cast, which would put -0.5 on pixel 0 instead of -1.
    return Wrap(static_cast<std::int64_t>(std::floor(p)) - origin);
}

}  // namespace

bool AxisRests(std::int32_t low, std::int32_t extent) {
    return HighEdge(low, extent) > low;
}

DesktopPoint ClampMotion(const TrapArea& area, Position origin, DesktopPoint target) {
    return DesktopPoint{ClampAxis(target.x, origin.x, area.X, area.WIDTH),
                        ClampAxis(target.y, origin.y, area.Y, area.HEIGHT)};
}

PutBack PutBackAt(const TrapArea& area, Position origin, DesktopPoint p) {
    const Position found{TrapPixel(p.x, origin.x), TrapPixel(p.y, origin.y)};
    const Position back = ConfinePoint(area, found);
    if (back == found) {
        return PutBack{false, p, false};
    }
    const bool paced = (back.x != found.x && !AxisRests(area.X, area.WIDTH)) ||
                       (back.y != found.y && !AxisRests(area.Y, area.HEIGHT));
    // An axis the rule leaves alone keeps its fraction.
    const double x = back.x == found.x ? p.x : static_cast<double>(back.x) + origin.x;
    const double y = back.y == found.y ? p.y : static_cast<double>(back.y) + origin.y;
    return PutBack{true, DesktopPoint{x, y}, paced};
}
