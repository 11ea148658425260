#pragma once

#include <optional>
#include <string_view>

// The desktop's scale as X11 programs take it: the resource Xft.dpi, against
// the 96 dpi at which the stop window's lengths are given.
constexpr double StandardDpi = 96.0;

// The bounds a dpi is held to, so that a slip in the resources (a dpi of
// 9600) still leaves a window that fits on a screen.
constexpr double LeastDpi = 48.0;
constexpr double GreatestDpi = 480.0;

// Xft.dpi's value as Xft itself reads it: the number at its start, any text
// after it ignored. StandardDpi when there is no value, when it does not
// start with a number or when that number is not above 0; otherwise held
// within LeastDpi and GreatestDpi.
double DpiFromResource(std::optional<std::string_view> value);

// A length given for 96 dpi, at this dpi, to the nearest pixel. At 96 every
// length stays exactly as it is.
int ScaledPixels(int pixels, double dpi);
