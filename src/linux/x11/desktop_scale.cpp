/*
 * Parses a resource's text into a bounded dpi and scales pixel lengths by it.
 */
#include "linux/x11/desktop_scale.h"

#include <algorithm>
#include <charconv>
#include <cmath>

double DpiFromResource(std::optional<std::string_view> value) {
    if (!value) {
        return StandardDpi;
    }
    std::string_view text = *value;
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    // from_chars takes no sign of its own; a leading '+' is a number to strtod.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double dpi = 0.0;
    // Parsing ignores the locale and stops at the first unfit character. It also accepts "inf" and
    // "nan", hence the isfinite test.
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), dpi);
    if (failure != std::errc{} || end == text.data() || !std::isfinite(dpi) || dpi <= 0.0) {
        return StandardDpi;
    }
    return std::clamp(dpi, LeastDpi, GreatestDpi);
}

int ScaledPixels(int pixels, double dpi) {
    // Halves round away from zero: 10 pixels at 120 dpi are 12.5, giving 13.
    return static_cast<int>(std::lround(static_cast<double>(pixels) * dpi / StandardDpi));
}
