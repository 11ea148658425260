#include "trap/confinement.h"

#include <cstdint>

namespace {

// Coordinates wrap around modulo 2^32, as the rectangle's edges may; the sum
// is done unsigned because signed overflow is undefined in C++.
constexpr std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// The high edge is tested first: with a negative or wrapped extent both
// tests can hold, and the high-edge correction is the one made.
constexpr std::int32_t ConfineCoordinate(std::int32_t p, std::int32_t low, std::int32_t extent) {
    const std::int32_t high = WrappingAdd(low, extent);
    if (p > high) {
        return WrappingAdd(high, -1);
    }
    if (p < low) {
        return WrappingAdd(low, 1);
    }
    return p;
}

}  // namespace

Position ConfinePoint(const TrapArea& area, Position p) {
    return Position{ConfineCoordinate(p.x, area.X, area.WIDTH), ConfineCoordinate(p.y, area.Y, area.HEIGHT)};
}
