// The benchmark's tethra without pointer barriers: the same program with a
// HoldWithBarriers that places none, so that a mouse crosses the edges and is
// put back as anything else is. The shipped tethra has no such build.

#include "linux/x11/pointer_barriers.h"

void HoldWithBarriers(const ServerConnection& /*connection*/, PlacedBarriers& /*placed*/, const TrapArea& /*area*/,
                      Position /*origin*/) {
}
