/*
 * Finds how many leading bytes of a text form one number. MeasureNumber skips the blanks, then
 * hands its position to the radix walk after an '&' and to the decimal walk otherwise. Both walks
 * index from the start of the whole text, so the index where they stop is already the byte count,
 * blanks included. A failed walk gives used 0, however many bytes it had passed.
 */
#include "params/number_extent.h"

#include <cstdint>
#include <limits>

// The same grammar as ReadNumber, walked without computing a value. Kept
// apart from the reading so that tethra.exe, which has no use for it, links
// exactly what it did.

namespace {

bool IsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

// 36 lies above every radix in use, so any other byte ends the run of digits.
int DigitWorth(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'Z') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 10;
    }
    return 36;
}

bool IsLeadingSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsExponentLetter(char c) {
    return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

NumberExtent MeasureDecimalForm(const char* text, std::size_t at, std::size_t length) {
    if (at < length && (text[at] == '+' || text[at] == '-')) {
        ++at;
    }
    bool point_seen = false;
    bool digit_seen = false;
    // A second point ends the mantissa: "1.2.3" gives used 3.
    for (; at < length; ++at) {
        if (IsDecimalDigit(text[at])) {
            digit_seen = true;
        } else if (text[at] == '.' && !point_seen) {
            point_seen = true;
        } else {
            break;
        }
    }
    if (!digit_seen) {
        return NumberExtent{false, 0};
    }
    // The exponent is read even after a mantissa of zeros only, whose value
    // it cannot change: the bytes are still the number's.
    if (at < length && IsExponentLetter(text[at])) {
        // The letter counts even with no digits behind it: "5e+" gives used 3.
        ++at;
        if (at < length && (text[at] == '+' || text[at] == '-')) {
            ++at;
        }
        while (at < length && IsDecimalDigit(text[at])) {
            ++at;
        }
    }
    return NumberExtent{true, at};
}

NumberExtent MeasureRadixForm(const char* text, std::size_t at, std::size_t length) {
    // Octal holds unless a letter changes it: "&17" and "&O17" have the same digits, with used 3
    // and 4.
    std::uint64_t radix = 8;
    if (at < length) {
        switch (text[at]) {
        case 'H':
        case 'h':
            radix = 16;
            ++at;
            break;
        case 'B':
        case 'b':
            radix = 2;
            ++at;
            break;
        case 'O':
        case 'o':
        case 'Q':
        case 'q':
            ++at;
            break;
        default:
            break;
        }
    }
    const std::size_t first_digit = at;
    std::uint64_t value = 0;
    for (; at < length; ++at) {
        const auto worth = static_cast<std::uint64_t>(DigitWorth(text[at]));
        if (worth >= radix) {
            break;
        }
        // Tested before multiplying, since the product could wrap: after "&H", sixteen F digits
        // pass and a seventeenth fails.
        if (value > (std::numeric_limits<std::uint64_t>::max() - worth) / radix) {
            return NumberExtent{false, 0};  // the reading gives up and reads 0
        }
        value = value * radix + worth;
    }
    if (at == first_digit) {
        return NumberExtent{false, 0};
    }
    // A type suffix belongs to the number: "&HFF&&" gives used 6.
    if (at < length) {
        if (text[at] == '%') {
            ++at;
        } else if (text[at] == '&') {
            ++at;
            if (at < length && text[at] == '&') {
                ++at;
            }
        } else if (text[at] == '?') {
            // One, two or three.
            for (int marks = 0; marks < 3 && at < length && text[at] == '?'; ++marks) {
                ++at;
            }
        }
    }
    return NumberExtent{true, at};
}

}  // namespace

NumberExtent MeasureNumber(const char* text, std::size_t length) {
    std::size_t at = 0;
    while (at < length && IsLeadingSpace(text[at])) {
        ++at;
    }
    if (at == length) {
        return NumberExtent{false, 0};
    }
    // Only an '&' directly after the blanks counts; "-&H10" takes the decimal walk and finds no
    // digit.
    if (text[at] == '&') {
        return MeasureRadixForm(text, at + 1, length);
    }
    return MeasureDecimalForm(text, at, length);
}
