#pragma once

#include <cstdint>

// The value types that several parts of the program share, in screen pixels
// (y grows downwards). Kept free of any platform's types so that the
// arithmetic on them can be checked anywhere.

// A pointer or window position, laid out like the Win32 POINT.
struct Position {
    std::int32_t x;
    std::int32_t y;
};

constexpr bool operator==(Position a, Position b) {
    return a.x == b.x && a.y == b.y;
}

struct PixelSize {
    std::int32_t width;
    std::int32_t height;
};

// A rectangle given by its edges, as Windows reports client, window and work
// area rectangles: right and bottom lie just outside.
struct PixelRect {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};

constexpr bool operator==(const PixelRect& a, const PixelRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The rectangle the pointer is kept in. Columns X to X + WIDTH and rows Y to
// Y + HEIGHT, both ends included, are inside.
struct TrapArea {
    std::int32_t X;
    std::int32_t Y;
    std::int32_t WIDTH;
    std::int32_t HEIGHT;
};
