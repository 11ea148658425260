/*
 * Pins the label's exact wording and its size in pixels, so that a change to either is noticed.
 */
#include "ui/stop_label.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StopLabelTest, SaysHowToStop) {
    EXPECT_EQ(std::u16string(StopLabelText), u"close this Window to stop!");
}

TEST(StopLabelTest, FillsTheClientAreaRightOfItsMargin) {
    EXPECT_EQ(StopLabelWidth, 200);
    EXPECT_EQ(StopLabelHeight, 18);
}

}  // namespace
