#pragma once

// src/main/: tethra.exe's start-up, main routine, usage message and process
// end. Portable: fixed_texts.h, the fixed texts both programs show, which includes
// nothing. Win32, tethra.exe's only: every *_win32.* file, which may include
// <windows.h>, the portable files and the other Win32 files of the four
// folders; freestanding_win32.cpp stands in for the C runtime that
// tethra.exe goes without.

#include <cstdint>

// Shows the usage message when there are fewer than four parameters;
// otherwise traps the pointer until the stop window is closed. Returns the
// exit code, which is 0 on every path.
std::int32_t MainRoutine();
