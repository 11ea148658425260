#include "linux/x11/pointer_barriers.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <utility>
#include <vector>

namespace {

int Directions(Passage passage) {
    switch (passage) {
    case Passage::PositiveX:
        return BarrierPositiveX;
    case Passage::NegativeX:
        return BarrierNegativeX;
    case Passage::PositiveY:
        return BarrierPositiveY;
    case Passage::NegativeY:
        return BarrierNegativeY;
    }
    return 0;
}

}  // namespace

void HoldWithBarriers(const ServerConnection& connection, PlacedBarriers& placed, const TrapArea& area,
                      Position origin) {
    if (!connection.pointerBarriers) {
        return;
    }
    Display* const display = connection.display;
    // Xlib keeps the root's size up to date from RandR's screen changes.
    const int screen = DefaultScreen(display);
    const PixelSize root{DisplayWidth(display, screen), DisplayHeight(display, screen)};
    std::vector<PlannedBarrier> plan = PlanPointerBarriers(area, origin, root);
    if (plan == placed.plan) {
        return;
    }
    std::vector<XID> ids;
    ids.reserve(plan.size());
    for (const PlannedBarrier& b : plan) {
        // No devices named: the barrier holds every master pointer.
        ids.push_back(XFixesCreatePointerBarrier(display, connection.root, b.x1, b.y1, b.x2, b.y2,
                                                 Directions(b.passage), 0, nullptr));
    }
    for (const XID id : placed.ids) {
        XFixesDestroyPointerBarrier(display, id);
    }
    XFlush(display);
    placed.plan = std::move(plan);
    placed.ids = std::move(ids);
}
