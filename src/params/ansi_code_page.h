#pragma once

// The platform's conversion of UTF-16 text to the process's ANSI code page,
// with WideCharToMultiByte's contract: with no output buffer (capacity 0)
// it returns the number of bytes the text needs; otherwise it writes up to
// capacity bytes and returns how many it wrote. 0 means nothing came of it.
// A seam: each program defines it in a file of its own named after it,
// ansi_code_page_win32.cpp (the system's WideCharToMultiByte) for tethra.exe,
// ansi_code_page_linux.cpp (ASCII, with '?' for the rest) for the Linux
// program; the build names each set once (tethra_seams_win32,
// tethra_seams_linux).
int ConvertToAnsiCodePage(const char16_t* text, int length, char* bytes, int capacity);
