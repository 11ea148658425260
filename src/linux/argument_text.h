#pragma once

#include <string>
#include <string_view>

// Strict UTF-8 to UTF-16. Each maximal ill-formed part (a stray or
// truncated sequence, an overlong form, a surrogate's code, a value past
// U+10FFFF) becomes one U+FFFD, so no bad byte can turn into a blank, a
// digit or a terminator.
std::u16string DecodeUtf8(std::string_view bytes);

// The command line tethra.exe would see for the same parameters:
// "tethra.exe " followed by argv[1..] joined with single blanks, decoded.
// The core's SkipProgramName then finds the same ArgumentText in it as on
// Windows.
std::u16string WindowsCommandLine(int argc, const char* const* argv);
