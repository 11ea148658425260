#pragma once

#include <windows.h>

// The process entry point, named to the linker as the program's entry: it
// does the start-up that the C runtime would, calls MainRoutine and ends
// the process with its exit code.
extern "C" [[noreturn]] void TethraStart();

// The module handle that start-up takes; the stop window and its label are
// made with it.
extern HINSTANCE ModuleHandle;
