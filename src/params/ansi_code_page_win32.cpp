#include "params/ansi_code_page.h"

#include <windows.h>

// wchar_t is a 16-bit UTF-16 unit on Windows, the same units as char16_t.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

int ConvertToAnsiCodePage(const char16_t* text, int length, char* bytes, int capacity) {
    // No default character and no used-default flag: whatever the system's
    // best-fit and default handling make of a character is what is read.
    return WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<const wchar_t*>(text), length, bytes, capacity, nullptr,
                               nullptr);
}
