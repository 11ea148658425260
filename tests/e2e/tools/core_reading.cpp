// What tethra.exe makes of its command line, worked out by the same core on
// the same Windows ABI: started through the launcher with the very command
// line tethra.exe gets, it reads its own GetCommandLineW as tethra.exe's
// start-up and main routine do and prints one line of JSON:
//
//   {"line":"HEX","count":N,"area":[X,Y,WIDTH,HEIGHT]}
//
// "line" is the command line as this process received it, four hex digits
// per unit, so the tests can see that Wine passed it on exactly. The area is
// read even for a count below 4, where tethra.exe would not read it.

#include <windows.h>

#include <cstdint>
#include <cstdio>

#include "params/command_line.h"
#include "params/process_values.h"

int main() {
    const auto* line = reinterpret_cast<const char16_t*>(GetCommandLineW());
    std::printf("{\"line\":\"");
    for (const char16_t* at = line; *at != u'\0'; ++at) {
        std::printf("%04x", static_cast<unsigned>(*at));
    }
    ArgumentText = SkipProgramName(line);
    const std::int32_t count = CountParameters();
    ReadTrapArea();
    std::printf("\",\"count\":%ld,\"area\":[%ld,%ld,%ld,%ld]}\n", static_cast<long>(count),
                static_cast<long>(SharedTrapArea.X), static_cast<long>(SharedTrapArea.Y),
                static_cast<long>(SharedTrapArea.WIDTH), static_cast<long>(SharedTrapArea.HEIGHT));
    std::fflush(stdout);
    return 0;
}
