/*
 * Picks the wait between two trap passes: the long one needs reported raw motion, an area with an
 * inside, and no motion within MotionSpell.
 */
#include "x11/rest_wait.h"

std::chrono::milliseconds WaitBeforeNextPass(const RestFacts& facts) {
    if (!facts.rawMotionReported || !facts.areaHasInside) {
        return BusyWait;
    }
    if (facts.sinceLastRawMotion && *facts.sinceLastRawMotion < MotionSpell) {
        return BusyWait;
    }
    return RestWait;
}

bool AreaHasInside(const TrapArea& area) {
    return area.WIDTH > 0 && area.HEIGHT > 0;
}
