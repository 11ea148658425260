#pragma once

#include <cstddef>
#include <cstdint>

// A reading value: (-1)^negative * significand * 2^exponent, with a 64-bit
// significand whose top bit is set unless the value is zero. This is the
// x87 extended format's precision, kept in integers so that the result does
// not depend on the compiler or on the FPU's precision control.
struct ReadingValue {
    bool negative;
    std::uint64_t significand;
    std::int32_t exponent;
};

// Reads as much of text as forms a number (decimal with point and exponent,
// or an "&" radix form) and ignores the rest. Never fails.
ReadingValue ReadNumber(const char* text, std::size_t length);

// Nearest integer, halves to even; outside the signed 32-bit range the
// result is -2147483648.
std::int32_t RoundToInt32(ReadingValue value);
