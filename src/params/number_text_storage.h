#pragma once

#include <cstddef>

// Room for the ANSI form of one parameter while its number is read. A seam:
// each program defines it in a file of its own named after it, and so
// decides where the room lives: tethra.exe, which has no heap of its own,
// keeps one static buffer sized for the longest Windows command line
// (number_text_storage_win32.cpp); the Linux program, whose command line has
// no such bound, grows its own (number_text_storage_linux.cpp). The build
// names each set once (tethra_seams_win32, tethra_seams_linux).
// Returns room for at least bytes bytes, or nullptr when there is none; the
// room is valid until the next call.
char* NumberTextStorage(std::size_t bytes);
