#include "params/number_text_storage.h"

namespace {

// The largest number text a parameter can need: a command line holds at most
// 32,767 UTF-16 units, and no ANSI code page spends more than 3 bytes on one.
constexpr std::size_t NumberTextCapacity = std::size_t{3} * 32768;
constinit char NumberTextBuffer[NumberTextCapacity]{};

}  // namespace

char* NumberTextStorage(std::size_t bytes) {
    return bytes <= NumberTextCapacity ? NumberTextBuffer : nullptr;
}
