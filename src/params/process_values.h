#pragma once

#include "geometry.h"

// The values of this run that live as long as the process, filled on the
// main thread during start-up and never changed afterwards.

// The parameter part of the command line, found once at start-up by
// SkipProgramName. Points at the terminator when there are no parameters.
extern const char16_t* ArgumentText;

// The one rectangle of this run: all zero at start, filled once by
// ReadTrapArea on the main thread before the worker is created, and only
// read afterwards. Creating the worker thread orders the stores before its
// first read, so plain loads serve.
extern TrapArea SharedTrapArea;
