#include "params/ansi_code_page.h"

// Stand-in for the Windows conversion in native tests: ASCII passes through,
// as in every ANSI code page; anything else becomes '?', as the system's
// default character does in Windows-1252.
int ConvertToAnsiCodePage(const char16_t* text, int length, char* bytes, int capacity) {
    if (capacity == 0) {
        return length;
    }
    const int count = length < capacity ? length : capacity;
    for (int i = 0; i < count; ++i) {
        const char16_t unit = text[i];
        bytes[i] = unit < 0x80 ? static_cast<char>(unit) : '?';
    }
    return count;
}
