#pragma once

#include <cstddef>
#include <cstdint>

#include "params/number_reading.h"

// A second, deliberately slow reading of number texts, for tests only: the
// decimal form is worked out with exact big-integer arithmetic and rounded
// once, the "&" radix form follows its sign table. It shares nothing with
// the production reader but the ReadingValue type.

struct ReferenceReading {
    // Whether the reading value itself is fixed for this text. Where it is
    // not (a power of ten beyond 10^27 either way), only result is.
    bool valueFixed;
    ReadingValue value;
    std::int32_t result;
};

ReferenceReading ReferenceReadNumber(const char* text, std::size_t length);

// Nearest integer, halves to even, outside the signed 32-bit range
// -2147483648, negative zero 0; for any significand, normalised or not.
std::int32_t ReferenceRoundToInt32(ReadingValue value);

// Equal values; all zeros are alike in exponent, but not in sign.
bool SameReadingValue(ReadingValue a, ReadingValue b);
