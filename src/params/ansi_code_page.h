#pragma once

#include <cstddef>

// The platform's conversion of UTF-16 text to the process's ANSI code page,
// with WideCharToMultiByte's contract: with no output buffer (capacity 0)
// it returns the number of bytes the text needs; otherwise it writes up to
// capacity bytes and returns how many it wrote. 0 means nothing came of it.
// tethra.exe links the Windows form; the native program and tests link the
// ASCII form (ansi_code_page_ascii.cpp).
int ConvertToAnsiCodePage(const char16_t* text, int length, char* bytes, int capacity);
