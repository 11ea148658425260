#include "trap/trap_pass.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The pass's own rules: it reads the pointer, moves it only when the
// confinement rule gives a position other than the one read, and then
// serves one message or pauses. Where the pointer is to be put is the
// confinement table's business (confinement_test.cpp).

namespace {

constexpr std::int32_t Min = INT32_MIN;
constexpr std::int32_t Max = INT32_MAX;

// Columns 100 to 300 and rows 50 to 150 are inside.
constexpr TrapArea Box{100, 50, 200, 100};

using Calls = std::vector<std::string>;

// Stands in for the system: what each read reports in turn (nothing, for a
// read that fails), a queue of waiting messages, and a log of every call in
// the order made.
struct RecordingPlatform {
    std::vector<std::optional<Position>> readings;
    int waitingMessages = 0;
    std::size_t nextReading = 0;
    Calls calls;

    void ReadPointer(Position& p) {
        calls.push_back("read");
        const std::optional<Position> reading = readings.at(nextReading++);
        if (reading) {
            p = *reading;
        }
    }
    void MovePointer(Position q) { calls.push_back("move " + std::to_string(q.x) + "," + std::to_string(q.y)); }
    bool TakeMessage() {
        calls.push_back("take");
        if (waitingMessages == 0) {
            return false;
        }
        --waitingMessages;
        return true;
    }
    void HandleMessage() { calls.push_back("handle"); }
    void Pause() { calls.push_back("pause"); }
};

constexpr std::optional<Position> Fails = std::nullopt;

struct PassCase {
    const char* name;
    TrapArea area;
    Position before;                                // the reading the worker holds before the first pass
    std::vector<std::optional<Position>> readings;  // one per pass
    int waitingMessages;
    Calls calls;
    Position after;  // the reading it holds after the last pass
};

// clang-format off
const PassCase PassCases[] = {
    {"InsideNothingMoves", Box, {0, 0}, {{{150, 100}}}, 0, {"read", "take", "pause"}, {150, 100}},
    {"OutsideMovesToTheRulesPosition", Box, {0, 0}, {{{400, 200}}}, 0,
     {"read", "move 299,149", "take", "pause"}, {400, 200}},
    // Either coordinate alone differing is a change.
    {"OnlyXChanges", Box, {0, 0}, {{{301, 100}}}, 0, {"read", "move 299,100", "take", "pause"}, {301, 100}},
    {"OnlyYChanges", Box, {0, 0}, {{{150, 200}}}, 0, {"read", "move 150,149", "take", "pause"}, {150, 200}},
    // Corrections that wrap around onto the position read move nothing: the
    // pass compares positions rather than asking whether an edge was passed.
    {"HighCorrectionWrapsOntoTheRead", TrapArea{Max, 0, 1, 10}, {0, 0}, {{{Max, 5}}}, 0,
     {"read", "take", "pause"}, {Max, 5}},
    {"LowCorrectionWrapsOntoTheRead", TrapArea{Max, 0, 1, 10}, {0, 0}, {{{Min, 5}}}, 0,
     {"read", "take", "pause"}, {Min, 5}},
    {"HighCorrectionWrapsOntoTheReadInY", TrapArea{0, Max, 10, 1}, {0, 0}, {{{5, Max}}}, 0,
     {"read", "take", "pause"}, {5, Max}},
    {"SmallestWidthCorrectsTheLargestXOntoItself", TrapArea{0, 0, Min, 10}, {0, 0}, {{{Max, 5}}}, 0,
     {"read", "take", "pause"}, {Max, 5}},
    // Each pass reads afresh: a pointer found where it was put stays.
    {"CorrectedPointerIsLeftAloneAfterwards", Box, {0, 0}, {{{400, 200}}, {{299, 149}}}, 0,
     {"read", "move 299,149", "take", "pause", "read", "take", "pause"}, {299, 149}},
    // A waiting message is served instead of the pause, one per pass.
    {"MessageWaitingInside", Box, {0, 0}, {{{150, 100}}}, 1, {"read", "take", "handle"}, {150, 100}},
    {"MessageWaitingOutside", Box, {0, 0}, {{{301, 100}}}, 2, {"read", "move 299,100", "take", "handle"},
     {301, 100}},
    {"AtMostOneMessagePerPass", Box, {0, 0}, {{{150, 100}}, {{150, 100}}, {{150, 100}}}, 2,
     {"read", "take", "handle", "read", "take", "handle", "read", "take", "pause"}, {150, 100}},
    // A failed read keeps the previous reading, so a stale reading outside is
    // corrected again in every pass.
    {"FailingReadKeepsThePreviousReading", Box, {0, 0}, {{{400, 100}}, Fails, Fails}, 0,
     {"read", "move 299,100", "take", "pause", "read", "move 299,100", "take", "pause", "read", "move 299,100",
      "take", "pause"},
     {400, 100}},
    {"FailingFirstReadKeepsTheStartingReading", Box, {0, 0}, {Fails}, 0, {"read", "move 101,51", "take", "pause"},
     {0, 0}},
    {"FailingReadInsideMovesNothing", Box, {150, 100}, {Fails}, 0, {"read", "take", "pause"}, {150, 100}},
};
// clang-format on

TEST(RunTrapPass, MakesTheseCallsInThisOrder) {
    for (const PassCase& c : PassCases) {
        SCOPED_TRACE(c.name);
        RecordingPlatform platform;
        platform.readings = c.readings;
        platform.waitingMessages = c.waitingMessages;
        Position read = c.before;
        for (std::size_t pass = 0; pass < c.readings.size(); ++pass) {
            RunTrapPass(c.area, read, platform);
        }
        EXPECT_EQ(platform.calls, c.calls);
        EXPECT_EQ(read.x, c.after.x);
        EXPECT_EQ(read.y, c.after.y);
    }
}

}  // namespace
