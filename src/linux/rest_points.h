#pragma once

#include <cstdint>

#include "geometry.h"

// Whether the rule leaves the pointer a point to rest on along one axis
// (low: X or Y, extent: WIDTH or HEIGHT). It puts a pointer found past an
// edge on low + 1 or on low + extent - 1, sums wrapped to 32 bits as the
// rule wraps them; the pointer rests only where both lie in the accepted
// range low to low + extent, which is where the wrapped low + extent lies
// above low. Elsewhere it is pushed to and fro for as long as the trap runs.
// The start-up warnings, the trap's wait, its barriers and the man page all
// go by this.
bool AxisHasRest(std::int32_t low, std::int32_t extent);

// The coordinates the rule accepts along one axis: low to low + extent, the
// sum wrapped to 32 bits as the rule wraps it (high); none (any false) where
// the wrapped sum lies below low.
struct AcceptedSpan {
    bool any;
    std::int32_t low;
    std::int32_t high;
};

AcceptedSpan AcceptedOnAxis(std::int32_t low, std::int32_t extent);

// Both axes: the rectangle holds a point where the pointer can rest.
bool AreaHasRest(const TrapArea& area);
