/*
 * Checks WaitBeforeNextPass against a table of pointer facts, then bounds the two waits
 * themselves, which the table compares only by name.
 */
#include "linux/x11/rest_wait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

struct WaitCase {
    const char* what;
    // Filled by position in the rows: raw motion available, a point at rest, time since the last
    // move (nullopt if it never moved).
    RestFacts facts;
    milliseconds wait;
};

TEST(RestWaitTest, PollsEveryMillisecondOnlyWhileThePointerMovesOrCannotRest) {
    // The 100 ms limit belongs to resting: 1 ns short of it still gives BusyWait, exactly 100 ms
    // gives RestWait.
    const WaitCase rows[] = {
        {"at rest, never moved", {true, true, std::nullopt}, RestWait},
        {"moved just now", {true, true, nanoseconds{0}}, BusyWait},
        {"moved 99.999 ms ago", {true, true, milliseconds{100} - nanoseconds{1}}, BusyWait},
        {"moved 100 ms ago", {true, true, milliseconds{100}}, RestWait},
        {"moved a minute ago", {true, true, milliseconds{60000}}, RestWait},
        {"no point at rest, pointer still", {true, false, std::nullopt}, BusyWait},
        {"no point at rest, moved long ago", {true, false, milliseconds{5000}}, BusyWait},
        {"no raw motion from the server", {false, true, std::nullopt}, BusyWait},
    };
    for (const WaitCase& row : rows) {
        EXPECT_EQ(WaitBeforeNextPass(row.facts), row.wait) << row.what;
    }
}

TEST(RestWaitTest, RestWakesAtLeastEvery50MsAndAtMost50TimesASecond) {
    EXPECT_LE(RestWait, milliseconds{50});
    // A wait of 20 ms or more means at most 1000 / 20 = 50 wakes a second.
    EXPECT_GE(RestWait, milliseconds{20});
    EXPECT_EQ(BusyWait, milliseconds{1});
}

}  // namespace
