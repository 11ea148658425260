/*
 * Shifts positions between root pixels and the trap's coordinates, whose 0 0 lies at the given
 * origin.
 */
#include "x11/coordinates.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::int64_t RootLow = -32768;
constexpr std::int64_t RootHigh = 32767;

int ToRootAxis(std::int32_t value, std::int32_t origin) {
    // Added in 64 bits: 2147483647 with an origin of 1920 would overflow 32, but here gives
    // 2147485567 and is clamped to 32767.
    const std::int64_t root = std::int64_t{value} + std::int64_t{origin};
    return static_cast<int>(std::clamp(root, RootLow, RootHigh));
}

}  // namespace

Position ToTrapCoordinates(int rootX, int rootY, Position origin) {
    // Root coordinates and origins are 16-bit, so the difference fits.
    return Position{static_cast<std::int32_t>(rootX - origin.x), static_cast<std::int32_t>(rootY - origin.y)};
}

RootPoint ToRootCoordinates(Position p, Position origin) {
    return RootPoint{ToRootAxis(p.x, origin.x), ToRootAxis(p.y, origin.y)};
}
