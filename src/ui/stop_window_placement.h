#pragma once

#include <cstdint>

#include "../trap/position.h"

// Rectangles and sizes as Windows reports them, in screen pixels; kept free
// of Windows types so the arithmetic can be checked anywhere.
struct PixelRect {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};

struct PixelSize {
    std::int32_t width;
    std::int32_t height;
};

// The whole window's size that gives a client area of exactly
// StopClientWidth x StopClientHeight pixels, from the client and window
// rectangles of the window as first created.
PixelSize StopWindowFullSize(PixelRect client, PixelRect window);

// Where a window of the given size is centred in the work area; a work area
// narrower or lower than the window puts it at 0 on that axis.
Position CentreInWorkArea(PixelRect workArea, PixelSize size);
