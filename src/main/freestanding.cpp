// Without the C runtime the compiler's own calls for zeroing and copying
// records (memset, memcpy) must be supplied by the program. This file is
// built with loop-pattern recognition off, so these loops are not turned
// back into calls to themselves.

#include <cstddef>

extern "C" void* memset(void* destination, int value, std::size_t count) {
    auto* bytes = static_cast<unsigned char*>(destination);
    for (std::size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<unsigned char>(value);
    }
    return destination;
}

extern "C" void* memcpy(void* destination, const void* source, std::size_t count) {
    auto* to = static_cast<unsigned char*>(destination);
    const auto* from = static_cast<const unsigned char*>(source);
    for (std::size_t i = 0; i < count; ++i) {
        to[i] = from[i];
    }
    return destination;
}
