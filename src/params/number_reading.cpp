#include "params/number_reading.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

using u64 = std::uint64_t;
// GCC and Clang both have it on 64-bit targets, MinGW-w64 included.
__extension__ typedef unsigned __int128 u128;

constexpr std::int32_t OutOfRange = std::numeric_limits<std::int32_t>::min();

// A decimal mantissa keeps its first 18 significant digits; later ones only
// move the point.
constexpr std::int64_t KeptDigits = 18;
constexpr std::int64_t ExponentLimit = 9999;
// 10^k is 5^k * 2^k, and up to 5^27 the power of five fits in 64 bits: up
// to k = 27 the scaling is exact, and so is the rounding.
constexpr std::int64_t ExactPowerLimit = 27;

ReadingValue Zero(bool negative) {
    return ReadingValue{negative, 0, 0};
}

ReadingValue FromMagnitude(bool negative, u64 magnitude) {
    if (magnitude == 0) {
        return Zero(negative);
    }
    const int shift = std::countl_zero(magnitude);
    return ReadingValue{negative, magnitude << shift, -shift};
}

ReadingValue FromSigned(std::int64_t value) {
    const bool negative = value < 0;
    const u64 bits = static_cast<u64>(value);
    return FromMagnitude(negative, negative ? 0 - bits : bits);
}

int BitLength(u128 value) {
    const auto high = static_cast<u64>(value >> 64);
    if (high != 0) {
        return 128 - std::countl_zero(high);
    }
    return 64 - std::countl_zero(static_cast<u64>(value));
}

// value * 2^exponent, plus something smaller than its lowest bit when sticky
// is set, rounded once to a 64-bit significand, to nearest with ties to even.
ReadingValue RoundToSignificand(bool negative, u128 value, std::int32_t exponent, bool sticky) {
    int length = BitLength(value);
    if (length == 0) {
        return Zero(negative);
    }
    if (length <= 64 && !sticky) {
        ReadingValue exact = FromMagnitude(negative, static_cast<u64>(value));
        exact.exponent += exponent;
        return exact;
    }
    if (length < 66) {
        // Make room for the guard bit below the significand; the sticky part
        // stays below it.
        value <<= 66 - length;
        exponent -= 66 - length;
        length = 66;
    }
    const int dropped = length - 64;
    auto significand = static_cast<u64>(value >> dropped);
    const bool guard = ((value >> (dropped - 1)) & 1U) != 0;
    const bool rest = sticky || (value & ((u128{1} << (dropped - 1)) - 1)) != 0;
    exponent += dropped;
    if (guard && (rest || (significand & 1U) != 0)) {
        ++significand;
        if (significand == 0) {
            significand = u64{1} << 63;
            ++exponent;
        }
    }
    return ReadingValue{negative, significand, exponent};
}

constexpr u64 PowerOfFive(std::int64_t k) {
    u64 power = 1;
    for (std::int64_t i = 0; i < k; ++i) {
        power *= 5;
    }
    return power;
}

// magnitude * 10^k for 0 < k <= 27, rounded once: magnitude * 5^k takes at
// most 60 + 63 bits, and the 2^k goes to the exponent.
ReadingValue MultiplyExactly(bool negative, u64 magnitude, std::int64_t k) {
    return RoundToSignificand(negative, static_cast<u128>(magnitude) * PowerOfFive(k), static_cast<std::int32_t>(k),
                              false);
}

// numerator / divisor * 2^exponent, rounded once: long division produces 66
// quotient bits (significand, guard and one more) and the remainder becomes
// the sticky bit. Both operands have 64 bits at most, so the integer
// quotient is one 64-bit division (no 128-bit one, and no runtime helper
// for it), and doubling the remainder cannot overflow 128 bits.
ReadingValue Divide(bool negative, u64 numerator, u64 divisor, std::int32_t exponent) {
    u128 quotient = numerator / divisor;
    u128 remainder = numerator % divisor;
    while (BitLength(quotient) < 66) {
        remainder <<= 1;
        quotient <<= 1;
        if (remainder >= divisor) {
            remainder -= divisor;
            quotient |= 1U;
        }
        --exponent;
    }
    return RoundToSignificand(negative, quotient, exponent, remainder != 0);
}

// Beyond 10^27 either way the reading only has to land on the right side
// of the 32-bit range, and it does without arithmetic: at most 18 digits
// times 10^k are at least 10^27 for k > 27, and below 10^-9 for k < -27.
ReadingValue Scale(bool negative, u64 mantissa, std::int64_t k) {
    if (k > ExactPowerLimit) {
        return ReadingValue{negative, u64{1} << 63, 64};  // 2^127
    }
    if (k < -ExactPowerLimit) {
        return Zero(negative);
    }
    if (k > 0) {
        return MultiplyExactly(negative, mantissa, k);
    }
    if (k < 0) {
        return Divide(negative, mantissa, PowerOfFive(-k), static_cast<std::int32_t>(k));
    }
    return FromMagnitude(negative, mantissa);
}

bool IsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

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

ReadingValue ReadDecimalForm(const char* text, std::size_t length) {
    std::size_t at = 0;
    bool negative = false;
    if (at < length && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }

    bool point_seen = false;
    std::int64_t significant = 0;  // N
    std::int64_t significant_before_point = 0;
    std::int64_t zeros_after_point = 0;  // before the first significant digit
    u64 mantissa = 0;                    // M
    for (; at < length; ++at) {
        const char c = text[at];
        if (IsDecimalDigit(c)) {
            if (significant == 0 && c == '0') {
                if (point_seen) {
                    ++zeros_after_point;
                }
                continue;
            }
            ++significant;
            if (significant <= KeptDigits) {
                mantissa = mantissa * 10 + static_cast<u64>(c - '0');
            }
            if (!point_seen) {
                ++significant_before_point;
            }
        } else if (c == '.' && !point_seen) {
            point_seen = true;
        } else {
            break;
        }
    }
    // No digit at all, or zeros only.
    if (significant == 0) {
        return Zero(negative);
    }

    std::int64_t exponent = 0;
    if (at < length && (text[at] == 'E' || text[at] == 'e' || text[at] == 'D' || text[at] == 'd')) {
        ++at;
        bool exponent_negative = false;
        if (at < length && (text[at] == '+' || text[at] == '-')) {
            exponent_negative = text[at] == '-';
            ++at;
        }
        for (; at < length && IsDecimalDigit(text[at]); ++at) {
            exponent = exponent * 10 + (text[at] - '0');
            if (exponent > ExponentLimit) {
                exponent = ExponentLimit;
            }
        }
        if (exponent_negative) {
            exponent = -exponent;
        }
    }

    const std::int64_t point = significant_before_point > 0 ? significant_before_point : -zeros_after_point;
    const std::int64_t magnitude_order = point + exponent;  // P + E
    const std::int64_t kept = significant < KeptDigits ? significant : KeptDigits;
    return Scale(negative, mantissa, magnitude_order - kept);
}

enum class TypeSuffix { None, Percent, Long, LongLong, Unsigned };

ReadingValue ReadRadixForm(const char* text, std::size_t length) {
    std::size_t at = 0;
    u64 radix = 8;
    if (at < length) {
        // clang-format off
        switch (text[at]) {
        case 'H': case 'h': radix = 16; ++at; break;
        case 'B': case 'b': radix = 2; ++at; break;
        case 'O': case 'o': case 'Q': case 'q': radix = 8; ++at; break;
        default: break;
        }
        // clang-format on
    }

    const std::size_t first_digit = at;
    u64 value = 0;  // V
    for (; at < length; ++at) {
        const int worth = DigitWorth(text[at]);
        if (static_cast<u64>(worth) >= radix) {
            break;
        }
        const auto digit = static_cast<u64>(worth);
        if (value > (std::numeric_limits<u64>::max() - digit) / radix) {
            return Zero(false);  // more than 64 bits
        }
        value = value * radix + digit;
    }
    if (at == first_digit) {
        return Zero(false);
    }

    TypeSuffix suffix = TypeSuffix::None;
    if (at < length) {
        if (text[at] == '%') {
            suffix = TypeSuffix::Percent;
        } else if (text[at] == '&') {
            suffix = at + 1 < length && text[at + 1] == '&' ? TypeSuffix::LongLong : TypeSuffix::Long;
        } else if (text[at] == '?') {
            suffix = TypeSuffix::Unsigned;
        }
    }

    // The digits alone give the width, as in BASIC: four hex digits are a
    // 16-bit integer, eight a 32-bit one; a leading zero or a suffix widens.
    constexpr u64 Bit15 = u64{1} << 15;
    constexpr u64 Bit31 = u64{1} << 31;
    constexpr u64 Limit16 = u64{1} << 16;
    constexpr u64 Limit32 = u64{1} << 32;
    constexpr u64 Limit63 = u64{1} << 63;
    if (suffix == TypeSuffix::Unsigned) {
        return value >= Limit63 ? Zero(false) : FromMagnitude(false, value);
    }
    if (text[first_digit] == '0' || value >= Limit32) {
        return FromSigned(static_cast<std::int64_t>(value));
    }
    if (suffix == TypeSuffix::LongLong) {
        return FromMagnitude(false, value);
    }
    if (value >= Limit16) {
        return (value & Bit31) != 0 ? FromSigned(static_cast<std::int64_t>(value) - static_cast<std::int64_t>(Limit32))
                                    : FromMagnitude(false, value);
    }
    if (suffix == TypeSuffix::Long) {
        return FromMagnitude(false, value);
    }
    return (value & Bit15) != 0 ? FromSigned(static_cast<std::int64_t>(value) - static_cast<std::int64_t>(Limit16))
                                : FromMagnitude(false, value);
}

bool IsLeadingSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

ReadingValue ReadNumber(const char* text, std::size_t length) {
    std::size_t at = 0;
    while (at < length && IsLeadingSpace(text[at])) {
        ++at;
    }
    if (at == length) {
        return Zero(false);
    }
    // A sign before the "&" makes a decimal form, which then has no digits.
    if (text[at] == '&') {
        return ReadRadixForm(text + at + 1, length - at - 1);
    }
    return ReadDecimalForm(text + at, length - at);
}

std::int32_t RoundToInt32(ReadingValue value) {
    if (value.significand == 0) {
        return 0;
    }
    // A normalised significand is at least 2^63, so from this exponent on the
    // magnitude is at least 2^31: out of range, or exactly -2^31, which is the
    // out-of-range result as well.
    if (value.exponent >= -32) {
        return OutOfRange;
    }
    const std::int64_t shift = -static_cast<std::int64_t>(value.exponent);
    if (shift > 64) {
        return 0;  // below one half
    }
    const u64 whole = shift == 64 ? 0 : value.significand >> shift;
    const u64 fraction = shift == 64 ? value.significand : value.significand & ((u64{1} << shift) - 1);
    const u64 half = u64{1} << (shift - 1);
    u64 rounded = whole;
    if (fraction > half || (fraction == half && (whole & 1U) != 0)) {
        ++rounded;
    }
    if (value.negative) {
        return rounded > (u64{1} << 31) ? OutOfRange : static_cast<std::int32_t>(-static_cast<std::int64_t>(rounded));
    }
    return rounded > static_cast<u64>(std::numeric_limits<std::int32_t>::max()) ? OutOfRange
                                                                                : static_cast<std::int32_t>(rounded);
}
