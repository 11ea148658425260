#pragma once

#include <cstdint>

// The stack size handed to CreateThread. 0 asks for the executable's
// default; any other size is cut to whole 64 KiB steps, the allocation
// granularity, but never to 0, which would silently mean the default.
constexpr std::uint32_t NormaliseStackSize(std::uint32_t stackSize) {
    constexpr std::uint32_t granularity = 0x10000;
    if (stackSize == 0) {
        return 0;
    }
    const std::uint32_t whole = stackSize & ~(granularity - 1);
    return whole == 0 ? granularity : whole;
}
