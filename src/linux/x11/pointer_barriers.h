#pragma once

#include <X11/Xlib.h>

#include <vector>

#include "geometry.h"
#include "linux/x11/connection.h"
#include "linux/x11/pointer_barrier_plan.h"

// The pointer barriers tethra keeps on the root (PlanPointerBarriers), and
// the plan they were made from. They belong to the connection: however
// tethra ends, the server removes them with it.
struct PlacedBarriers {
    std::vector<PlannedBarrier> plan;
    std::vector<XID> ids;
};

// Makes the barriers those that area needs, with origin the trap's 0 0 on
// the root, on the root's current size. The new ones are made before the old
// ones go, so that a mouse is never free in between; an unchanged plan
// sends nothing. Without XFixes 5 there are none.
void HoldWithBarriers(const ServerConnection& connection, PlacedBarriers& placed, const TrapArea& area,
                      Position origin);
