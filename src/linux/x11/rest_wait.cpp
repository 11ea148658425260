#include "linux/x11/rest_wait.h"

std::chrono::milliseconds WaitBeforeNextPass(const RestFacts& facts) {
    if (!facts.rawMotionReported || !facts.areaHasRest) {
        return BusyWait;
    }
    if (facts.sinceLastRawMotion && *facts.sinceLastRawMotion < MotionSpell) {
        return BusyWait;
    }
    return RestWait;
}
