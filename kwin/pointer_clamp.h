#pragma once

#include <cstdint>

#include "geometry.h"

// The KWin plugin's decisions, apart from KWin so that they build and are
// tested anywhere (tests/kwin/pointer_clamp_test.cpp). KWin keeps the
// pointer in the desktop's logical pixels, fractional; the rectangle is in
// the trap's coordinates, 0 0 at the primary output's top-left, which lies
// at origin on the desktop. The pixel a pointer is on is its position
// rounded down. Coordinates wrap around modulo 2^32, as the rule's do.

struct DesktopPoint {
    double x;
    double y;
};

// An axis has a point at rest when its high edge, wrapped to 32 bits, lies
// past its low one. Where it has none the rule pushes the pointer to and
// fro, and nothing may stop it there.
bool AxisRests(std::int32_t low, std::int32_t extent);

// Where a device's motion towards target is to end: on each axis that
// rests, between the low edge's pixel and the high edge's, both included
// (a pointer pushed out stops on the edge's own pixel); an axis without
// rest is left as it is, to the rule's put-back.
DesktopPoint ClampMotion(const TrapArea& area, Position origin, DesktopPoint target);

// What the rule does with a pointer found at p: nothing when its pixel is
// inside, else a warp to the rule's point. A correction along an axis
// without rest is paced, since each put-back there leads to the next.
struct PutBack {
    bool needed;
    DesktopPoint target;
    bool paced;
};

PutBack PutBackAt(const TrapArea& area, Position origin, DesktopPoint p);
