#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz_check.h"
#include "params/decimal_reference.h"
#include "params/number_reading.h"

// Any bytes as a number text: the production reader must give what the
// exact reference gives, and must not read past the end of the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An exactly sized heap copy, so that AddressSanitizer catches a read of
    // even one byte past the end.
    const std::unique_ptr<char[]> text(new char[size]);
    std::copy_n(data, size, reinterpret_cast<std::uint8_t*>(text.get()));

    const ReadingValue value = ReadNumber(text.get(), size);
    const std::int32_t result = RoundToInt32(value);
    const ReferenceReading expected = ReferenceReadNumber(text.get(), size);

    Require(value.significand == 0 || (value.significand >> 63) == 1, "the significand is normalised");
    Require(result == expected.result, "RoundToInt32(ReadNumber) equals the reference's result");
    Require(!expected.valueFixed || SameReadingValue(value, expected.value),
            "the reading value equals the reference's where it is fixed");
    // Also where only the result is fixed, the rounding of whatever value
    // was read must follow the rule.
    Require(result == ReferenceRoundToInt32(value), "RoundToInt32 rounds the value read as the reference does");
    return 0;
}
