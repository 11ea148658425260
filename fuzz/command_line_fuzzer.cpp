#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz_check.h"
#include "params/ansi_code_page.h"
#include "params/command_line.h"
#include "params/decimal_reference.h"
#include "params/process_values.h"
#include "params/text_view.h"

namespace {

// The longest command line Windows hands a process.
constexpr std::size_t MaxUnits = 32767;

bool Within(const char16_t* at, const char16_t* begin, const char16_t* end) {
    return !(at < begin) && !(end < at);
}

// What ParameterValue must give for a parameter text: its ANSI form read
// by the reference.
std::int32_t ExpectedValue(TextView parameter) {
    const int length = static_cast<int>(parameter.length);
    const int needed = length == 0 ? 0 : ConvertToAnsiCodePage(parameter.units, length, nullptr, 0);
    if (needed <= 0) {
        return 0;
    }
    const std::unique_ptr<char[]> bytes(new char[static_cast<std::size_t>(needed)]);
    const int written = ConvertToAnsiCodePage(parameter.units, length, bytes.get(), needed);
    return ReferenceReadNumber(bytes.get(), static_cast<std::size_t>(written > 0 ? written : 0)).result;
}

}  // namespace

// Any UTF-16 command line, unpaired surrogates and lone quotation marks
// included, in an exactly sized, zero-terminated heap buffer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Little-endian byte pairs; an odd last byte is dropped. The system's
    // command line holds no zero unit before its terminator, so the text
    // ends at the first one.
    std::size_t length = 0;
    const std::size_t available = std::min(size / 2, MaxUnits);
    while (length < available && (data[2 * length] != 0 || data[2 * length + 1] != 0)) {
        ++length;
    }
    const std::unique_ptr<char16_t[]> line(new char16_t[length + 1]);
    for (std::size_t i = 0; i < length; ++i) {
        line[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    }
    line[length] = u'\0';
    const char16_t* const begin = line.get();
    const char16_t* const terminator = begin + length;

    ArgumentText = SkipProgramName(begin);
    Require(Within(ArgumentText, begin, terminator), "the ArgumentText lies within the command line");
    const bool unclosedName = length > 0 && line[0] == u'"' && std::find(begin + 1, terminator, u'"') == terminator;
    Require(unclosedName || ArgumentText == terminator || *ArgumentText != u' ',
            "the blanks after the program's name are passed over");

    const auto blanks = std::count(ArgumentText, terminator, u' ');
    Require(CountParameters() == blanks + 1, "the count is one more than the blanks");

    const TextView whole = ParameterByNumber(0);
    Require(whole.units == ArgumentText && whole.length == static_cast<std::size_t>(terminator - ArgumentText),
            "parameter 0 is the whole ArgumentText");
    for (std::int32_t n = 1; n <= 6; ++n) {
        const TextView parameter = ParameterByNumber(n);
        Require(parameter.length == 0 || (Within(parameter.units, ArgumentText, terminator) &&
                                          parameter.length <= static_cast<std::size_t>(terminator - parameter.units)),
                "a parameter lies within the ArgumentText");
        if (n <= 4) {
            Require(ParameterValue(n) == ExpectedValue(parameter),
                    "ParameterValue reads the ANSI form of the parameter");
        }
    }
    return 0;
}
