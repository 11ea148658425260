/*
 * Checks that a requested stack size is cut down to a multiple of 65536, so 131071 gives 65536.
 * Requests from 1 to 65535 are raised to one step, as cutting them would give 0, the default.
 */
#include "trap/stack_size.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(NormaliseStackSize, CutsToWholeSixtyFourKibSteps) {
    struct Case {
        std::uint32_t requested;
        std::uint32_t passed;
    };
    const Case cases[] = {
        {0, 0},  // the executable's default
        {1, 65536},       {65535, 65536},    {65536, 65536},     {65537, 65536},     {131071, 65536},
        {131072, 131072}, {1048575, 983040}, {1048576, 1048576}, {1048577, 1048576}, {0xFFFFFFFF, 0xFFFF0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "requested " << c.requested);
        EXPECT_EQ(NormaliseStackSize(c.requested), c.passed);
    }
}

}  // namespace
