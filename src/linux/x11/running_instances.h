#pragma once

#include <X11/Xlib.h>

#include <vector>

// Every running tethra owns one selection of the display, _TETHRA_RUNNING_0,
// _1, ... (the first one free), through a small unmapped window of its own
// that carries its process id. The server ends the ownership with the
// client, so a tethra that was killed leaves nothing behind.
//
// Claims a slot for this process (none when all are taken) and returns the
// process ids of the tethras that hold the others.
std::vector<long> ClaimRunningSlot(Display* display, Window root);
