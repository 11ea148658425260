#pragma once

#include <cstddef>

// How much of a number text the reading of number_reading.h takes, so that a
// caller can tell a parameter that is wholly a number from one that only
// begins with one. found is false where the reading meets no digit it can
// use (an empty text, a lone sign or point, letters, an "&" form without
// digits or with more than 64 bits of them): such a text reads as 0. used
// counts the bytes the reading takes, leading blanks included; everything
// from there on is ignored by it.
struct NumberExtent {
    bool found;
    std::size_t used;
};

NumberExtent MeasureNumber(const char* text, std::size_t length);
