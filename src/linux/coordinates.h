#pragma once

#include <cstdint>

#include "geometry.h"

// The trap works in Windows' screen coordinates, where the primary
// monitor's top-left corner is 0 0 and monitors left of or above it are
// negative; X11 counts from the root window's corner. origin is the primary
// monitor's corner on the root (0 0 when no monitor is primary).
Position ToTrapCoordinates(int rootX, int rootY, Position origin);

// A trap coordinate on the root's axis, exactly: 64 bits, as a 32-bit
// coordinate plus its origin may lie far off the root.
std::int64_t RootAxis(std::int32_t value, std::int32_t origin);

// A point on the root, for a warp: the protocol carries 16-bit coordinates,
// so a target beyond them is clamped rather than wrapped onto the screen.
struct RootPoint {
    int x;
    int y;
};
RootPoint ToRootCoordinates(Position p, Position origin);
