#include "params/ansi_code_page.h"

// The conversion where the system has no ANSI code page (Linux): ASCII
// passes through, as in every ANSI code page, and anything else becomes '?',
// as the system's default character does in Windows-1252. So no character
// outside ASCII can ever be read as part of a number.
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
