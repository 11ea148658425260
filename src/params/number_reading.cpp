#include "number_reading.h"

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
// Beyond these decimal magnitudes the reading saturates or vanishes.
constexpr std::int64_t HugeMagnitude = 4933;
// Up to 10^27 the power of ten is exact in 128 bits, and so is the rounding.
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

constexpr u128 PowerOfTen(std::int64_t k) {
    u128 power = 1;
    for (std::int64_t i = 0; i < k; ++i) {
        power *= 10;
    }
    return power;
}

// magnitude * 10^k for 0 < k <= 27, rounded once. The product can take
// 60 + 90 bits; its lowest bits beyond 128 only matter as sticky bits.
ReadingValue MultiplyExactly(bool negative, u64 magnitude, std::int64_t k) {
    const u128 power = PowerOfTen(k);
    const u128 low_product = static_cast<u128>(magnitude) * static_cast<u64>(power);
    const u128 high_product = static_cast<u128>(magnitude) * static_cast<u64>(power >> 64);
    const u128 high = high_product + (low_product >> 64);
    const auto low = static_cast<u64>(low_product);
    if ((high >> 64) == 0) {
        return RoundToSignificand(negative, (high << 64) | low, 0, false);
    }
    const int excess = BitLength(high) - 64;
    const u128 top = (high << (64 - excess)) | (low >> excess);
    const bool sticky = (low & ((u64{1} << excess) - 1)) != 0;
    return RoundToSignificand(negative, top, excess, sticky);
}

// numerator / divisor * 2^exponent, rounded once: long division produces 66
// quotient bits (significand, guard and one more) and the remainder becomes
// the sticky bit. The divisor stays below 2^126, so doubling the remainder
// cannot overflow. The numerator is a mantissa of 64 bits at most, so its
// integer quotient takes one 64-bit division, or is 0 when the divisor is
// wider: no 128-bit division (and no runtime helper for one) is needed.
ReadingValue Divide(bool negative, u64 numerator, u128 divisor, std::int32_t exponent) {
    u128 quotient = 0;
    u128 remainder = numerator;
    if ((divisor >> 64) == 0) {
        const auto narrow = static_cast<u64>(divisor);
        quotient = numerator / narrow;
        remainder = numerator % narrow;
    }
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

ReadingValue MultiplyRounded(ReadingValue a, ReadingValue b) {
    const u128 product = static_cast<u128>(a.significand) * b.significand;
    return RoundToSignificand(a.negative, product, a.exponent + b.exponent, false);
}

// 10^k for large k, from rounded squares: beyond 10^27 the reading only has
// to land on the right side of the 32-bit range, so a few roundings are fine.
ReadingValue ApproximatePowerOfTen(std::int64_t k) {
    ReadingValue power = FromMagnitude(false, 1);
    ReadingValue base = FromMagnitude(false, 10);
    while (k != 0) {
        if ((k & 1) != 0) {
            power = MultiplyRounded(power, base);
        }
        base = MultiplyRounded(base, base);
        k >>= 1;
    }
    return power;
}

ReadingValue Scale(bool negative, u64 mantissa, std::int64_t k) {
    if (k == 0) {
        return FromMagnitude(negative, mantissa);
    }
    if (k > 0 && k <= ExactPowerLimit) {
        return MultiplyExactly(negative, mantissa, k);
    }
    if (k < 0 && -k <= ExactPowerLimit) {
        return Divide(negative, mantissa, PowerOfTen(-k), 0);
    }
    const ReadingValue power = ApproximatePowerOfTen(k > 0 ? k : -k);
    if (k > 0) {
        return MultiplyRounded(FromMagnitude(negative, mantissa), power);
    }
    return Divide(negative, mantissa, power.significand, -power.exponent);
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
    std::int64_t significant = 0;           // N
    std::int64_t significant_before_point = 0;
    std::int64_t zeros_after_point = 0;     // before the first significant digit
    u64 mantissa = 0;                       // M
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
    if (magnitude_order >= HugeMagnitude) {
        return ReadingValue{negative, u64{1} << 63, 64};  // 2^127
    }
    if (magnitude_order <= -HugeMagnitude) {
        return Zero(negative);
    }
    const std::int64_t kept = significant < KeptDigits ? significant : KeptDigits;
    return Scale(negative, mantissa, magnitude_order - kept);
}

enum class TypeSuffix { None, Percent, Long, LongLong, Unsigned };

ReadingValue ReadRadixForm(const char* text, std::size_t length) {
    std::size_t at = 0;
    u64 radix = 8;
    if (at < length) {
        switch (text[at]) {
        case 'H': case 'h': radix = 16; ++at; break;
        case 'B': case 'b': radix = 2; ++at; break;
        case 'O': case 'o': case 'Q': case 'q': radix = 8; ++at; break;
        default: break;
        }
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
