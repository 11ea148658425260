#pragma once

#include <chrono>
#include <optional>

// How long the trap waits for the X server between two passes. The wait
// ends early when an event comes in, raw motion among them.
//  - 1 ms while the pointer is moving (raw motion in the last 100 ms), while
//    the rectangle has no point at rest (AreaHasRest: the rule moves the
//    pointer to and fro) or when the server cannot report motion at all;
//  - 50 ms at rest, which still catches a warp by another program, since a
//    warp makes no raw motion.
constexpr std::chrono::milliseconds BusyWait{1};
constexpr std::chrono::milliseconds RestWait{50};
constexpr std::chrono::milliseconds MotionSpell{100};

struct RestFacts {
    bool rawMotionReported;  // the server sends raw motion events
    bool areaHasRest;
    std::optional<std::chrono::nanoseconds> sinceLastRawMotion;  // none yet: empty
};

std::chrono::milliseconds WaitBeforeNextPass(const RestFacts& facts);
