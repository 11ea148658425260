#pragma once

#include <cstddef>

// A piece of UTF-16 text that lives in someone else's buffer: the
// ArgumentText and every parameter taken from it point into the command
// line that the system keeps for the process, so nothing is copied and
// nothing can fail for want of memory.
struct TextView {
    const char16_t* units;
    std::size_t length;
};
