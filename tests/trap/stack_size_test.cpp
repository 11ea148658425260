#include "trap/stack_size.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct StackSizeCase {
    std::uint32_t requested;
    std::uint32_t passed;
};

class StackSizeTest : public testing::TestWithParam<StackSizeCase> {};

TEST_P(StackSizeTest, NormalisesToWholeSixtyFourKibSteps) {
    EXPECT_EQ(NormaliseStackSize(GetParam().requested), GetParam().passed);
}

INSTANTIATE_TEST_SUITE_P(Sizes, StackSizeTest,
                         testing::Values(StackSizeCase{0, 0},  // the executable's default
                                         StackSizeCase{1, 65536}, StackSizeCase{65535, 65536},
                                         StackSizeCase{65536, 65536}, StackSizeCase{65537, 65536},
                                         StackSizeCase{131071, 65536}, StackSizeCase{131072, 131072},
                                         StackSizeCase{1048575, 983040}, StackSizeCase{1048576, 1048576},
                                         StackSizeCase{1048577, 1048576},
                                         StackSizeCase{0xFFFFFFFF, 0xFFFF0000}));

}  // namespace
