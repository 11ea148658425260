/*
 * Shifts points between the trap's axes and the root's by the primary monitor's origin; only the
 * way to the root can leave the 16-bit range, and only ToRootCoordinates clamps.
 */
#include "linux/coordinates.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::int64_t RootLow = -32768;
constexpr std::int64_t RootHigh = 32767;

int ToRootAxis(std::int32_t value, std::int32_t origin) {
    // Clamps the exact 64-bit sum: 40000 with origin 1920 is 41920 and becomes 32767.
    return static_cast<int>(std::clamp(RootAxis(value, origin), RootLow, RootHigh));
}

}  // namespace

std::int64_t RootAxis(std::int32_t value, std::int32_t origin) {
    return std::int64_t{value} + std::int64_t{origin};
}

Position ToTrapCoordinates(int rootX, int rootY, Position origin) {
    // Root coordinates and origins are 16-bit, so the difference fits.
    return Position{static_cast<std::int32_t>(rootX - origin.x), static_cast<std::int32_t>(rootY - origin.y)};
}

RootPoint ToRootCoordinates(Position p, Position origin) {
    return RootPoint{ToRootAxis(p.x, origin.x), ToRootAxis(p.y, origin.y)};
}
