#pragma once

#include <cstddef>

// Room for the ANSI form of one parameter while its number is read. Each
// platform decides where it lives: tethra.exe, which has no heap of its own,
// keeps one static buffer sized for the longest Windows command line; the
// native program, whose command line has no such bound, grows its own.
// Returns room for at least bytes bytes, or nullptr when there is none; the
// room is valid until the next call.
char* NumberTextStorage(std::size_t bytes);
