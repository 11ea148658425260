#include "params/command_line.h"

#include <cstddef>
#include <cstdint>

#include "params/number_reading.h"
#include "params/parameter_bytes.h"
#include "params/process_values.h"

namespace {

constexpr char16_t Terminator = u'\0';
constexpr char16_t Blank = u' ';
constexpr char16_t QuotationMark = u'"';

const char16_t* SkipBlanks(const char16_t* at) {
    while (*at == Blank) {
        ++at;
    }
    return at;
}

const char16_t* FindTerminator(const char16_t* at) {
    while (*at != Terminator) {
        ++at;
    }
    return at;
}

TextView Between(const char16_t* begin, const char16_t* end) {
    return TextView{begin, static_cast<std::size_t>(end - begin)};
}

TextView EmptyAt(const char16_t* at) {
    return TextView{at, 0};
}

}  // namespace

const char16_t* SkipProgramName(const char16_t* commandLine) {
    const char16_t* at = commandLine;
    if (*at == QuotationMark) {
        ++at;
        while (*at != QuotationMark) {
            // A name whose quotation mark is never closed leaves no parameters.
            if (*at == Terminator) {
                return at;
            }
            ++at;
        }
        return SkipBlanks(at + 1);
    }
    if (*at == Blank) {
        return SkipBlanks(at);
    }
    if (*at == Terminator) {
        return at;
    }
    // The first unit belongs to the name whatever it is; the name then runs
    // over every unit above the blank, quotation marks included.
    ++at;
    while (*at > Blank) {
        ++at;
    }
    // Only a blank is passed over: a name ended by a tab or another control
    // unit leaves that unit at the start of the parameters.
    return *at == Blank ? SkipBlanks(at) : at;
}

TextView ParameterByNumber(std::int32_t n) {
    const char16_t* at = ArgumentText;
    if (n == 0) {
        return Between(at, FindTerminator(at));
    }
    if (n < 0) {
        return EmptyAt(at);
    }
    std::int32_t remaining = n;
    for (;;) {
        at = SkipBlanks(at);
        if (*at == Terminator) {
            return EmptyAt(at);
        }
        const char16_t* begin = nullptr;
        const char16_t* end = nullptr;
        if (*at == QuotationMark) {
            begin = at + 1;
            end = begin;
            while (*end != QuotationMark && *end != Terminator) {
                ++end;
            }
            if (*end == Terminator) {
                // An unclosed quotation runs to the end and ends the scan.
                return remaining == 1 ? Between(begin, end) : EmptyAt(end);
            }
            at = end + 1;
            // Two marks with nothing between them are no parameter at all.
            if (end == begin) {
                continue;
            }
        } else {
            begin = at;
            end = at;
            while (*end != Blank && *end != Terminator) {
                ++end;
            }
            at = end;
        }
        --remaining;
        if (remaining == 0) {
            return Between(begin, end);
        }
    }
}

std::int32_t CountParameters() {
    const TextView whole = ParameterByNumber(0);
    std::int32_t count = 1;
    for (std::size_t i = 0; i < whole.length; ++i) {
        if (whole.units[i] == Blank) {
            ++count;
        }
    }
    return count;
}

std::int32_t ParameterValue(std::int32_t n) {
    return WithParameterBytes(ParameterByNumber(n), std::int32_t{0}, [](const char* bytes, std::size_t length) {
        return RoundToInt32(ReadNumber(bytes, length));
    });
}

void ReadTrapArea() {
    SharedTrapArea.X = ParameterValue(1);
    SharedTrapArea.Y = ParameterValue(2);
    SharedTrapArea.WIDTH = ParameterValue(3);
    SharedTrapArea.HEIGHT = ParameterValue(4);
}
