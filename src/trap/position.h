#pragma once

#include <cstdint>

// A pointer position in screen coordinates (y grows downwards), laid out
// like the Win32 POINT.
struct Position {
    std::int32_t x;
    std::int32_t y;
};

constexpr bool operator==(Position a, Position b) {
    return a.x == b.x && a.y == b.y;
}
