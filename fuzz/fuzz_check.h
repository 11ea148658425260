#pragma once

#include <cstdio>
#include <cstdlib>

// A broken property ends the run the way a crash does, so that libFuzzer
// keeps the input that broke it.
inline void Require(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", property);
        std::abort();
    }
}
