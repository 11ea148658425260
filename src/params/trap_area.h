#pragma once

#include <cstdint>

// The rectangle the pointer is kept in, in screen pixels. Columns X to
// X + WIDTH and rows Y to Y + HEIGHT, both ends included, are inside.
struct TrapArea {
    std::int32_t X;
    std::int32_t Y;
    std::int32_t WIDTH;
    std::int32_t HEIGHT;
};

// The one rectangle of this run: all zero at start, filled once by
// ReadTrapArea on the main thread before the worker is created, and only
// read afterwards. Creating the worker thread orders the stores before its
// first read, so plain loads serve.
extern TrapArea SharedTrapArea;
