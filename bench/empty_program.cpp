// A Windows program that does nothing, built as tethra.exe is (no C runtime,
// GUI subsystem): the time Wine takes to start and end it is the floor under
// any program's start-up.

#include <windows.h>

// The entry point the linker is given; nothing else calls it.
extern "C" [[noreturn]] void EmptyProgramStart();

extern "C" [[noreturn]] void EmptyProgramStart() {
    ExitProcess(0);
}
