/*
 * Finds the span an axis accepts and whether the pointer can rest in it.
 */
#include "linux/rest_points.h"

bool AxisHasRest(std::int32_t low, std::int32_t extent) {
    // Strictly above: low 5 with extent 0 accepts 5, but the rule pushes to 6 or 4.
    return AcceptedOnAxis(low, extent).high > low;
}

AcceptedSpan AcceptedOnAxis(std::int32_t low, std::int32_t extent) {
    // Unsigned, because signed overflow is undefined; the rule's own sum.
    const auto high = static_cast<std::int32_t>(static_cast<std::uint32_t>(low) + static_cast<std::uint32_t>(extent));
    return AcceptedSpan{high >= low, low, high};
}

bool AreaHasRest(const TrapArea& area) {
    return AxisHasRest(area.X, area.WIDTH) && AxisHasRest(area.Y, area.HEIGHT);
}
