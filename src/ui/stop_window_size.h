#pragma once

#include <cstdint>

// The stop window's client area. The template gives it in dialog units for
// the first creation; the window is then resized so that the client area
// has exactly this many pixels, whatever the system's frame measures.
constexpr std::int32_t StopClientWidth = 260;
constexpr std::int32_t StopClientHeight = 20;
