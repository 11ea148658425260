/*
 * Pins the way from a desktop's dpi setting to lengths in pixels. DpiFromResource reads the
 * setting's text, falls back to 96 when no usable positive number leads it, and holds the rest
 * between LeastDpi and GreatestDpi; ScaledPixels then multiplies a length by dpi / 96.
 */
#include "linux/x11/desktop_scale.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace {

struct DpiCase {
    std::optional<std::string_view> value;
    double dpi;
};

TEST(DpiFromResourceTest, ReadsTheLeadingNumberAnd96Otherwise) {
    const DpiCase rows[] = {
        {std::nullopt, 96},
        {"96", 96},
        {"192", 192},
        {"144.5", 144.5},
        {" 120", 120},
        {"+120", 120},
        // Xft reads the number at the start, as strtod does.
        {"192dpi", 192},
        {"", 96},
        {"high", 96},
        {"0", 96},
        {"-96", 96},
        {"nan", 96},
        {"inf", 96},
        {"1e400", 96},
        // Held to what still fits on a screen.
        {"9600", GreatestDpi},
        {"10", LeastDpi},
    };
    for (const DpiCase& row : rows) {
        EXPECT_DOUBLE_EQ(DpiFromResource(row.value), row.dpi) << (row.value ? *row.value : "(none)");
    }
}

TEST(ScaledPixelsTest, KeepsEveryLengthAt96AndRoundsToTheNearestPixel) {
    for (const int pixels : {0, 1, 2, 13, 18, 60, 200, 260}) {
        EXPECT_EQ(ScaledPixels(pixels, 96), pixels);
        EXPECT_EQ(ScaledPixels(pixels, 192), 2 * pixels);
    }
    EXPECT_EQ(ScaledPixels(13, 144), 20);  // 19.5
    EXPECT_EQ(ScaledPixels(13, 120), 16);  // 16.25
    // 2 * 120 / 96 = 2.5 goes up to 3, which rules out rounding halves to the even number.
    EXPECT_EQ(ScaledPixels(2, 120), 3);    // 2.5
    EXPECT_EQ(ScaledPixels(60, 100.8), 63);
}

}  // namespace
