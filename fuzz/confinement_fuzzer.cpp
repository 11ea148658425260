#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz_check.h"
#include "geometry.h"
#include "trap/confinement.h"

namespace {

struct Case {
    TrapArea area;
    Position p;
};

// Wrapping 32-bit sum, worked out in 64 bits and brought back modulo 2^32.
std::int32_t Wrapped(std::int64_t sum) {
    const std::int64_t modulo = std::int64_t{1} << 32;
    std::int64_t r = ((sum % modulo) + modulo) % modulo;
    if (r >= modulo / 2) {
        r -= modulo;
    }
    return static_cast<std::int32_t>(r);
}

void CheckAxis(std::int32_t p, std::int32_t lo, std::int32_t extent, std::int32_t q) {
    const std::int32_t hi = Wrapped(std::int64_t{lo} + extent);
    if (lo <= p && p <= hi) {
        Require(q == p, "a coordinate inside is left as it is");
    } else if (p > hi) {
        Require(q == Wrapped(std::int64_t{hi} - 1), "beyond the high edge goes to hi - 1");
    } else {
        Require(q == Wrapped(std::int64_t{lo} + 1), "beyond the low edge goes to lo + 1");
    }
}

}  // namespace

// Two areas and positions from the input (zeros where it is short); the
// rule is checked on each and on one whose axes are taken from both.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Case cases[2]{};
    std::memcpy(cases, data, size < sizeof cases ? size : sizeof cases);

    Position results[2]{};
    for (int i = 0; i < 2; ++i) {
        const Case& c = cases[i];
        results[i] = ConfinePoint(c.area, c.p);
        CheckAxis(c.p.x, c.area.X, c.area.WIDTH, results[i].x);
        CheckAxis(c.p.y, c.area.Y, c.area.HEIGHT, results[i].y);
    }

    const TrapArea mixed{cases[0].area.X, cases[1].area.Y, cases[0].area.WIDTH, cases[1].area.HEIGHT};
    const Position q = ConfinePoint(mixed, Position{cases[0].p.x, cases[1].p.y});
    Require(q.x == results[0].x && q.y == results[1].y, "each axis is corrected on its own");
    return 0;
}
