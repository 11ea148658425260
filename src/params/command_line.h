#pragma once

// src/params/: the command line, the reading of its numbers and the values
// of the run (process_values.h). Portable, including only the standard
// library and other portable files: every file without a suffix, which both
// programs use but number_extent.* (the Linux program's warnings). Seams
// (ansi_code_page.h, number_text_storage.h): each program defines them in a
// file of its own, named after the program that takes it, NAME_win32.cpp for
// tethra.exe and NAME_linux.cpp for the Linux program; only a _win32 file
// may include <windows.h>.

#include <cstdint>

#include "params/text_view.h"

// Everything here works on the ArgumentText of process_values.h, which
// start-up sets from SkipProgramName.

// The position in commandLine (zero-terminated UTF-16) where the parameters
// begin, after the program's own name and the blanks that follow it.
const char16_t* SkipProgramName(const char16_t* commandLine);

// n = 0: the whole ArgumentText. n >= 1: parameter n, without its quotation
// marks, or empty text (length 0) when there is none.
TextView ParameterByNumber(std::int32_t n);

// One more than the number of blanks in the ArgumentText.
std::int32_t CountParameters();

// Parameter n (1 to 4) read as a number and rounded to 32 bits.
std::int32_t ParameterValue(std::int32_t n);

// Stores parameters 1, 2, 3 and 4 into X, Y, WIDTH and HEIGHT of the
// SharedTrapArea, in this order.
void ReadTrapArea();
