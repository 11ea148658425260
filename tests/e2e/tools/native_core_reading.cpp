// What the native tethra makes of its argv, worked out by the same code:
// started with the very argv tethra gets, it joins and decodes it as
// tethra's main routine does and prints one line of JSON:
//
//   {"count":N,"area":[X,Y,WIDTH,HEIGHT]}
//
// The area is read even for a count below 4, where tethra would not read it.

#include <cstdint>
#include <cstdio>
#include <string>

#include "linux/argument_text.h"
#include "params/command_line.h"
#include "params/process_values.h"

int main(int argc, char** argv) {
    const std::u16string commandLine = WindowsCommandLine(argc, argv);
    ArgumentText = SkipProgramName(commandLine.c_str());
    const std::int32_t count = CountParameters();
    ReadTrapArea();
    std::printf("{\"count\":%ld,\"area\":[%ld,%ld,%ld,%ld]}\n", static_cast<long>(count),
                static_cast<long>(SharedTrapArea.X), static_cast<long>(SharedTrapArea.Y),
                static_cast<long>(SharedTrapArea.WIDTH), static_cast<long>(SharedTrapArea.HEIGHT));
    return 0;
}
