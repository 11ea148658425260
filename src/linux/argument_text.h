#pragma once

#include <string>
#include <string_view>

// Strict UTF-8 to UTF-16. Each byte of an ill-formed part (a stray or
// truncated sequence, an overlong form, a surrogate's code, a value past
// U+10FFFF), all of them 0x80 or above, becomes the lone low surrogate
// EscapedByteBase + byte: no bad byte can turn into a blank, a digit or a
// terminator, and EncodeUtf8 gives the byte back, so that a parameter is
// echoed as the bytes that were typed. Well-formed UTF-8 has no surrogate's
// code, so no lone surrogate stands for anything else.
inline constexpr char16_t EscapedByteBase = u'\xDC00';
std::u16string DecodeUtf8(std::string_view bytes);

// The command line tethra.exe would see for the same parameters:
// "tethra.exe " followed by argv[1..] joined with single blanks, decoded.
// The core's SkipProgramName then finds the same ArgumentText in it as on
// Windows.
std::u16string WindowsCommandLine(int argc, const char* const* argv);
