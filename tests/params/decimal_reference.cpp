/*
 * Turns a number text into a 64-bit significand with a binary exponent, plus the 32-bit integer it
 * rounds to. ReferenceReadNumber skips leading white space, then hands what follows an "&" to
 * ReadRadixForm and other text to ReadDecimalForm. The decimal path gathers digits and a power of
 * ten, builds an exact fraction of Naturals and has RoundQuotient round it once. The radix path
 * collects 64 bits, applies the sign table and normalises through FromInt64. Values that are fixed
 * go through Fixed, which derives the integer with ReferenceRoundToInt32.
 */
#include "params/decimal_reference.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

constexpr std::int32_t OutOfRange = INT32_MIN;
constexpr std::uint64_t TopBit = std::uint64_t{1} << 63;
// Eighteen digits stay below 10^18 and so fit in 64 bits; later digits are dropped without
// rounding.
constexpr std::int64_t MostSignificantDigits = 18;
constexpr std::int64_t LargestExactPower = 27;
constexpr std::int64_t ExponentLimit = 9999;
constexpr std::int64_t HugeDecimalPosition = 4933;

// A natural number of any size, 32-bit limbs, least significant first, no
// leading zero limbs. Slow and plain on purpose: the reference must be
// easy to check by eye.
struct Natural {
    std::vector<std::uint32_t> limbs;
};

// Restores the rule that the top limb is non-zero, on which Compare and BitLength rely. Zero ends
// up as an empty vector.
void Trim(Natural& n) {
    while (!n.limbs.empty() && n.limbs.back() == 0) {
        n.limbs.pop_back();
    }
}

Natural FromUint64(std::uint64_t value) {
    Natural n;
    n.limbs = {static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32)};
    Trim(n);
    return n;
}

void MultiplySmall(Natural& n, std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : n.limbs) {
        // Cannot overflow: (2^32 - 1)^2 plus a carry below 2^32 is still less than 2^64.
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0) {
        n.limbs.push_back(static_cast<std::uint32_t>(carry));
    }
    Trim(n);
}

Natural PowerOfTen(std::int64_t exponent) {
    Natural n = FromUint64(1);
    for (std::int64_t i = 0; i < exponent; ++i) {
        MultiplySmall(n, 10);
    }
    return n;
}

Natural ShiftLeft(const Natural& n, std::int64_t bits) {
    Natural shifted;
    const auto limbShift = static_cast<std::size_t>(bits / 32);
    const auto bitShift = static_cast<unsigned>(bits % 32);
    shifted.limbs.assign(limbShift, 0);
    std::uint32_t carry = 0;
    for (const std::uint32_t limb : n.limbs) {
        // Whole limbs and leftover bits are shifted separately. A leftover of 0 needs its own
        // case, because shifting a 32-bit limb right by 32 is undefined.
        shifted.limbs.push_back(bitShift == 0 ? limb : (limb << bitShift) | carry);
        carry = bitShift == 0 ? 0 : limb >> (32 - bitShift);
    }
    shifted.limbs.push_back(carry);
    Trim(shifted);
    return shifted;
}

void ShiftRightOne(Natural& n) {
    // Going from the low limb up lets each limb take its neighbour's lowest bit before that
    // neighbour is itself shifted.
    for (std::size_t i = 0; i < n.limbs.size(); ++i) {
        const std::uint32_t next = i + 1 < n.limbs.size() ? n.limbs[i + 1] : 0;
        n.limbs[i] = (n.limbs[i] >> 1) | (next << 31);
    }
    Trim(n);
}

int Compare(const Natural& a, const Natural& b) {
    // With no leading zero limbs, the number with more limbs is the larger; equal lengths are
    // decided by the highest limb that differs.
    if (a.limbs.size() != b.limbs.size()) {
        return a.limbs.size() < b.limbs.size() ? -1 : 1;
    }
    for (std::size_t i = a.limbs.size(); i-- > 0;) {
        if (a.limbs[i] != b.limbs[i]) {
            return a.limbs[i] < b.limbs[i] ? -1 : 1;
        }
    }
    return 0;
}

// a -= b, where a >= b.
void Subtract(Natural& a, const Natural& b) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < a.limbs.size(); ++i) {
        // Signed 64-bit arithmetic lets the difference go negative, which marks a borrow. For 2^32
        // - 1, limbs {0, 1} less {1}, the low limb gives -1, becomes 2^32 - 1 and borrows, leaving
        // the high limb 0 for Trim to remove.
        std::int64_t difference = std::int64_t{a.limbs[i]} - borrow - (i < b.limbs.size() ? b.limbs[i] : 0);
        borrow = difference < 0 ? 1 : 0;
        if (difference < 0) {
            difference += std::int64_t{1} << 32;
        }
        a.limbs[i] = static_cast<std::uint32_t>(difference);
    }
    Trim(a);
}

std::int64_t BitLength(const Natural& n) {
    if (n.limbs.empty()) {
        return 0;
    }
    std::int64_t length = static_cast<std::int64_t>(n.limbs.size() - 1) * 32;
    for (std::uint32_t top = n.limbs.back(); top != 0; top >>= 1) {
        ++length;
    }
    return length;
}

// numerator / denominator (both non-zero) rounded once to a 64-bit
// significand, nearest, ties to even.
ReadingValue RoundQuotient(bool negative, const Natural& numerator, const Natural& denominator) {
    // With 2^s scaling, the quotient lies in [2^62, 2^64); one more doubling
    // if it is below 2^63.
    std::int64_t scale = 63 - (BitLength(numerator) - BitLength(denominator));
    Natural scaledNumerator;
    Natural scaledDenominator;
    // The bit lengths fix the quotient only to within a factor of two, so one correction may be
    // needed. For 1/10 the lengths are 1 and 4 and scale starts at 66; 2^66 / 10 is below 2^63, so
    // the second pass uses 67 and the exponent becomes -67.
    for (int attempt = 0; attempt < 2; ++attempt) {
        scaledNumerator = ShiftLeft(numerator, scale > 0 ? scale : 0);
        // ShiftLeft takes no negative count, so a negative scale enlarges the denominator instead
        // of shrinking the numerator, and no bits are lost.
        scaledDenominator = ShiftLeft(denominator, scale < 0 ? -scale : 0);
        if (Compare(scaledNumerator, ShiftLeft(scaledDenominator, 63)) >= 0) {
            break;
        }
        ++scale;
    }

    // Long division, one quotient bit at a time.
    Natural remainder = scaledNumerator;
    // Starts at the divisor times 2^63 and is halved after each bit, so it equals the divisor
    // itself when bit 0 is decided. What is left in remainder is then the exact rest.
    Natural step = ShiftLeft(scaledDenominator, 63);
    std::uint64_t quotient = 0;
    for (int bit = 63; bit >= 0; --bit) {
        if (Compare(remainder, step) >= 0) {
            Subtract(remainder, step);
            quotient |= std::uint64_t{1} << bit;
        }
        ShiftRightOne(step);
    }

    // Comparing twice the rest with the divisor tells exactly whether the dropped part is below,
    // at or above one half.
    const int half = Compare(ShiftLeft(remainder, 1), scaledDenominator);
    if (half > 0 || (half == 0 && (quotient & 1) != 0)) {
        ++quotient;
        // Rounding up a significand of all ones wraps to 0. The true value is 2^64, written as
        // 2^63 with the exponent one higher, hence the smaller scale.
        if (quotient == 0) {
            quotient = TopBit;
            --scale;
        }
    }
    return ReadingValue{negative, quotient, static_cast<std::int32_t>(-scale)};
}

ReadingValue FromInt64(std::int64_t integer) {
    const bool negative = integer < 0;
    // Negating in unsigned arithmetic also works for the lowest 64-bit integer, whose magnitude
    // 2^63 has no signed counterpart.
    std::uint64_t magnitude = negative ? ~static_cast<std::uint64_t>(integer) + 1 : static_cast<std::uint64_t>(integer);
    // Zero has no top bit to shift into place, so the loop below would never end for it.
    if (magnitude == 0) {
        return ReadingValue{false, 0, 0};
    }
    std::int32_t exponent = 0;
    // Normalises until the top bit is set; 1920 is shifted 53 times and gets exponent -53.
    while ((magnitude & TopBit) == 0) {
        magnitude <<= 1;
        --exponent;
    }
    return ReadingValue{negative, magnitude, exponent};
}

ReferenceReading Fixed(ReadingValue value) {
    return ReferenceReading{true, value, ReferenceRoundToInt32(value)};
}

ReferenceReading Zero(bool negative) {
    return Fixed(ReadingValue{negative, 0, 0});
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int DigitWorth(char c) {
    if (IsDigit(c)) {
        return c - '0';
    }
    if (c >= 'A' && c <= 'Z') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 10;
    }
    // Larger than each radix in use, so any other byte ends the digit loop in ReadRadixForm.
    return 99;
}

std::uint64_t RadixOfLetter(char letter) {
    switch (letter) {
    case 'H':
    case 'h':
        return 16;
    case 'B':
    case 'b':
        return 2;
    case 'O':
    case 'o':
    case 'Q':
    case 'q':
        return 8;
    default:
        return 0;
    }
}

// The first row that applies gives the result, one row per statement.
std::int64_t ApplySignTable(std::uint64_t v, bool firstDigitZero, std::string_view suffix) {
    // V itself: every row that takes it has V below 2^63.
    const auto plain = static_cast<std::int64_t>(v & ~TopBit);
    if (suffix == "?") {
        return v >= TopBit ? 0 : plain;
    }
    // Must come before the narrower rows: the leading zero keeps "&H0FFFF" at 65535, where
    // "&HFFFF" gives -1.
    if (firstDigitZero || v >= (std::uint64_t{1} << 32)) {
        return std::bit_cast<std::int64_t>(v);
    }
    // Tested ahead of the 32-bit row, so "&HFFFFFFFF&&" stays 4294967295 instead of turning into
    // -1.
    if (suffix == "&&") {
        return plain;
    }
    if (v >= (std::uint64_t{1} << 16)) {
        return (v & (std::uint64_t{1} << 31)) != 0 ? plain - (std::int64_t{1} << 32) : plain;
    }
    if (suffix == "&") {
        return plain;
    }
    // Reached with "%" or no suffix and a value below 2^16, read as a signed 16-bit integer:
    // 0xFFFF becomes 65535 - 65536 = -1.
    return (v & (std::uint64_t{1} << 15)) != 0 ? plain - 65536 : plain;
}

// The "&" forms: digits into 64 bits, then the sign from the first row of
// the table that applies.
ReferenceReading ReadRadixForm(const char* text, std::size_t length) {
    // Without a radix letter the radix is 8 and the byte is already a digit.
    std::size_t i = 0;
    std::uint64_t radix = 8;
    if (i < length && RadixOfLetter(text[i]) != 0) {
        radix = RadixOfLetter(text[i]);
        ++i;
    }

    const std::size_t firstDigit = i;
    std::uint64_t v = 0;
    bool overflow = false;
    for (; i < length && static_cast<std::uint64_t>(DigitWorth(text[i])) < radix; ++i) {
        const auto worth = static_cast<std::uint64_t>(DigitWorth(text[i]));
        // Asks before multiplying whether v * radix + worth would pass 64 bits. The flag stays set
        // while the remaining digits are scanned, and the whole text then reads as 0.
        if (v > (UINT64_MAX - worth) / radix) {
            overflow = true;
        }
        v = v * radix + worth;
    }
    if (i == firstDigit || overflow) {
        return Zero(false);
    }
    const bool firstDigitZero = text[firstDigit] == '0';

    std::string_view suffix;
    if (i < length && text[i] == '%') {
        suffix = "%";
    } else if (i < length && text[i] == '&') {
        suffix = i + 1 < length && text[i + 1] == '&' ? "&&" : "&";
    } else if (i < length && text[i] == '?') {
        suffix = "?";
    }
    return Fixed(FromInt64(ApplySignTable(v, firstDigitZero, suffix)));
}

ReferenceReading ReadDecimalForm(const char* text, std::size_t length) {
    std::size_t i = 0;
    bool negative = false;
    if (i < length && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    // Mantissa. Counts are 64-bit: no realistic text can overflow them.
    bool anyDigit = false;
    bool seenPoint = false;
    std::int64_t significantDigits = 0;
    std::int64_t significantBeforePoint = 0;
    std::int64_t zerosAfterPoint = 0;
    std::uint64_t kept = 0;
    for (; i < length; ++i) {
        const char c = text[i];
        if (c == '.') {
            if (seenPoint) {
                break;
            }
            seenPoint = true;
            continue;
        }
        if (!IsDigit(c)) {
            break;
        }
        anyDigit = true;
        // Leading zeros are not significant, but those after the point shift the number down and
        // are counted for that. Zeros after the first non-zero digit count as digits.
        if (significantDigits == 0 && c == '0') {
            if (seenPoint) {
                ++zerosAfterPoint;
            }
            continue;
        }
        ++significantDigits;
        if (!seenPoint) {
            ++significantBeforePoint;
        }
        if (significantDigits <= MostSignificantDigits) {
            kept = kept * 10 + static_cast<std::uint64_t>(c - '0');
        }
    }
    if (!anyDigit || significantDigits == 0) {
        return Zero(negative);
    }
    // The value is 0.d1d2d3... times 10^point, d1 being the first non-zero digit: "1920.7" gives
    // 4, "0.0012" gives -2.
    const std::int64_t point = significantBeforePoint > 0 ? significantBeforePoint : -zerosAfterPoint;

    std::int64_t exponent = 0;
    if (i < length && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        ++i;
        bool exponentNegative = false;
        if (i < length && (text[i] == '+' || text[i] == '-')) {
            exponentNegative = text[i] == '-';
            ++i;
        }
        for (; i < length && IsDigit(text[i]); ++i) {
            exponent = exponent * 10 + (text[i] - '0');
            // Capping inside the loop keeps exponent from overflowing however many digits follow:
            // 10003 is taken as 9999. An exponent letter without digits leaves it 0.
            if (exponent > ExponentLimit) {
                exponent = ExponentLimit;
            }
        }
        if (exponentNegative) {
            exponent = -exponent;
        }
    }

    const std::int64_t position = point + exponent;
    // Decided on the decimal position, not the written exponent, so a long run of zeros can cancel
    // a large exponent. From here on the magnitude is 2^127, that is 2^63 * 2^64.
    if (position >= HugeDecimalPosition) {
        return Fixed(ReadingValue{negative, TopBit, 127 - 63});
    }
    if (position <= -HugeDecimalPosition) {
        return Zero(negative);
    }
    // The power of ten that goes with kept as an integer: "1920.7" keeps 19207 and has k = 4 - 5 =
    // -1. Digits past the 18th are not in kept but still count in position.
    const std::int64_t k =
        position - (significantDigits < MostSignificantDigits ? significantDigits : MostSignificantDigits);
    // kept is at least 1, so the magnitude is 10^28 or more and the integer is out of range
    // whatever the exact value.
    if (k > LargestExactPower) {
        return ReferenceReading{false, ReadingValue{negative, 0, 0}, OutOfRange};
    }
    // kept is below 10^18, so the magnitude is under 10^-10 and rounds to 0.
    if (k < -LargestExactPower) {
        return ReferenceReading{false, ReadingValue{negative, 0, 0}, 0};
    }

    // Never zero here, as texts without a significant digit have returned already; RoundQuotient
    // needs that.
    Natural numerator = FromUint64(kept);
    Natural denominator = FromUint64(1);
    if (k >= 0) {
        for (std::int64_t j = 0; j < k; ++j) {
            MultiplySmall(numerator, 10);
        }
    } else {
        denominator = PowerOfTen(-k);
    }
    return Fixed(RoundQuotient(negative, numerator, denominator));
}

}  // namespace

ReferenceReading ReferenceReadNumber(const char* text, std::size_t length) {
    std::size_t i = 0;
    // Just these four bytes are skipped; a vertical tab is not, so "\v7" reads as 0.
    while (i < length && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) {
        ++i;
    }
    if (i == length) {
        return Zero(false);
    }
    // An "&" counts only directly after the white space. In "-&H10" the sign leads to the decimal
    // form, which finds no digit and gives zero.
    if (text[i] == '&') {
        return ReadRadixForm(text + i + 1, length - i - 1);
    }
    return ReadDecimalForm(text + i, length - i);
}

std::int32_t ReferenceRoundToInt32(ReadingValue value) {
    if (value.significand == 0) {
        return 0;
    }
    const std::int64_t exponent = value.exponent;
    std::uint64_t integer = 0;
    if (exponent >= 0) {
        // Comparing against 2^31 shifted down avoids overflow in the left shift below. With
        // exponent 1, a significand above 2^30 is out of range.
        if (exponent >= 32 || value.significand > (std::uint64_t{1} << 31) >> exponent) {
            return OutOfRange;
        }
        integer = value.significand << exponent;
    } else if (-exponent > 64) {
        // Below 2^64 * 2^-65 = 1/2.
        integer = 0;
    } else {
        // Between 1 and 64 here. Shifting by 64 is undefined, so that case has whole 0 and the
        // entire significand as fraction. For 2.5, held as 5 * 2^61 with exponent -62, whole is 2
        // and fraction equals half, so the even 2 stays.
        const std::int64_t shift = -exponent;
        const std::uint64_t whole = shift == 64 ? 0 : value.significand >> shift;
        const std::uint64_t fraction = shift == 64 ? value.significand
                                                   : value.significand & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        integer = whole;
        if (fraction > half || (fraction == half && (whole & 1) != 0)) {
            ++integer;
        }
    }
    // 2^31 is -2147483648 itself when negative, and out of range otherwise:
    // the same result either way.
    if (integer >= (std::uint64_t{1} << 31)) {
        return OutOfRange;
    }
    const auto magnitude = static_cast<std::int32_t>(integer);
    return value.negative ? -magnitude : magnitude;
}

bool SameReadingValue(ReadingValue a, ReadingValue b) {
    // Compares the stored fields, not magnitudes, so both sides must be normalised alike: 1 * 2^1
    // and 2 * 2^0 count as different.
    if (a.negative != b.negative || a.significand != b.significand) {
        return false;
    }
    return a.significand == 0 || a.exponent == b.exponent;
}
