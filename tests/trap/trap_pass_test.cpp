#include "trap/trap_pass.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t Min = INT32_MIN;
constexpr std::int32_t Max = INT32_MAX;

// Columns 100 to 300 and rows 50 to 150 are inside.
constexpr TrapArea Box{100, 50, 200, 100};

// Stands in for the system: a pointer that moves where it is put, a queue
// of waiting messages, and a log of every call in the order made.
struct RecordingPlatform {
    Position pointer;
    int waitingMessages = 0;
    bool readFails = false;
    std::vector<std::string> calls;

    void ReadPointer(Position& p) {
        calls.push_back("read");
        if (!readFails) {
            p = pointer;
        }
    }
    void MovePointer(Position q) {
        calls.push_back("move " + std::to_string(q.x) + "," + std::to_string(q.y));
        pointer = q;
    }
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

RecordingPlatform PointerAt(Position pointer, int waitingMessages = 0) {
    RecordingPlatform platform;
    platform.pointer = pointer;
    platform.waitingMessages = waitingMessages;
    return platform;
}

using Calls = std::vector<std::string>;

struct PassCase {
    const char* name;
    TrapArea area;
    Position pointer;
    int waitingMessages;
    Calls calls;
};

class OnePassTest : public testing::TestWithParam<PassCase> {};

TEST_P(OnePassTest, MakesTheseCallsInThisOrder) {
    const PassCase& c = GetParam();
    RecordingPlatform platform = PointerAt(c.pointer, c.waitingMessages);
    Position read{0, 0};
    RunTrapPass(c.area, read, platform);
    EXPECT_EQ(platform.calls, c.calls);
}

const Calls Stays{"read", "take", "pause"};

INSTANTIATE_TEST_SUITE_P(
    Passes, OnePassTest,
    testing::Values(
        PassCase{"Inside", Box, {150, 100}, 0, Stays},
        PassCase{"OnLowCorner", Box, {100, 50}, 0, Stays},
        PassCase{"OnHighCorner", Box, {300, 150}, 0, Stays},
        PassCase{"OnRightEdge", Box, {300, 100}, 0, Stays},
        PassCase{"OnBottomEdge", Box, {150, 150}, 0, Stays},
        PassCase{"OnLeftBottomCorner", Box, {100, 150}, 0, Stays},
        PassCase{"OnePixelPastRightEdge", Box, {301, 100}, 0, {"read", "move 299,100", "take", "pause"}},
        PassCase{"OnePixelPastLeftEdge", Box, {99, 100}, 0, {"read", "move 101,100", "take", "pause"}},
        PassCase{"BeyondHighCorner", Box, {400, 200}, 0, {"read", "move 299,149", "take", "pause"}},
        PassCase{"BeyondLowCorner", Box, {0, 0}, 0, {"read", "move 101,51", "take", "pause"}},
        PassCase{"BelowOnly", Box, {150, 200}, 0, {"read", "move 150,149", "take", "pause"}},
        // Corrections that wrap around onto the position read move nothing.
        PassCase{"HighWrapsOntoRead", TrapArea{Max, 0, 1, 10}, {Max, 5}, 0, Stays},
        PassCase{"LowWrapsOntoRead", TrapArea{Max, 0, 1, 10}, {Min, 5}, 0, Stays},
        PassCase{"HighWrapsOntoReadInY", TrapArea{0, Max, 10, 1}, {5, Max}, 0, Stays},
        PassCase{"MinWidthCorrectsMaxOntoItself", TrapArea{0, 0, Min, 10}, {Max, 5}, 0, Stays},
        PassCase{"MessageWaitingInside", Box, {150, 100}, 1, {"read", "take", "handle"}},
        PassCase{"MessageWaitingOutside", Box, {301, 100}, 2, {"read", "move 299,100", "take", "handle"}}),
    [](const testing::TestParamInfo<PassCase>& testCase) { return std::string(testCase.param.name); });

// Runs passes with one Position carried from pass to pass, as the worker
// does, and returns the calls of all of them.
Calls RunPasses(const TrapArea& area, RecordingPlatform& platform, Position& read, int passes) {
    for (int i = 0; i < passes; ++i) {
        RunTrapPass(area, read, platform);
    }
    return platform.calls;
}

TEST(TrapPassesTest, ZeroWidthAlternatesBetweenBothTargets) {
    RecordingPlatform platform = PointerAt({150, 100});
    Position read{0, 0};
    const Calls calls = RunPasses(TrapArea{100, 50, 0, 100}, platform, read, 4);
    EXPECT_EQ(calls, (Calls{"read", "move 99,100", "take", "pause", "read", "move 101,100", "take", "pause",
                            "read", "move 99,100", "take", "pause", "read", "move 101,100", "take", "pause"}));
}

TEST(TrapPassesTest, ZeroWidthLeavesPointerOnColumnX) {
    RecordingPlatform platform = PointerAt({100, 100});
    Position read{0, 0};
    EXPECT_EQ(RunPasses(TrapArea{100, 50, 0, 100}, platform, read, 2), (Calls{"read", "take", "pause", "read", "take", "pause"}));
}

TEST(TrapPassesTest, CorrectedPointerIsLeftAloneAfterwards) {
    RecordingPlatform platform = PointerAt({400, 200});
    Position read{0, 0};
    EXPECT_EQ(RunPasses(Box, platform, read, 2),
              (Calls{"read", "move 299,149", "take", "pause", "read", "take", "pause"}));
}

TEST(TrapPassesTest, AtMostOneMessagePerPass) {
    RecordingPlatform platform = PointerAt({150, 100}, 2);
    Position read{0, 0};
    EXPECT_EQ(RunPasses(Box, platform, read, 3),
              (Calls{"read", "take", "handle", "read", "take", "handle", "read", "take", "pause"}));
}

TEST(TrapPassesTest, FailingReadKeepsThePreviousReading) {
    RecordingPlatform platform = PointerAt({400, 100});
    Position read{0, 0};
    RunTrapPass(Box, read, platform);
    // The system now fails to report the pointer: the stale reading outside
    // the box is corrected again in every pass.
    platform.readFails = true;
    platform.pointer = Position{150, 100};
    RunPasses(Box, platform, read, 2);
    EXPECT_EQ(read, (Position{400, 100}));
    EXPECT_EQ(platform.calls, (Calls{"read", "move 299,100", "take", "pause", "read", "move 299,100", "take",
                                     "pause", "read", "move 299,100", "take", "pause"}));
}

TEST(TrapPassesTest, FailingFirstReadStartsFromOrigin) {
    RecordingPlatform platform = PointerAt({150, 100});
    platform.readFails = true;
    Position read{0, 0};
    EXPECT_EQ(RunPasses(Box, platform, read, 1), (Calls{"read", "move 101,51", "take", "pause"}));
}

}  // namespace
