#pragma once

#include <cstdint>

#include <windows.h>

// Starts TrapWorker on a new thread, with the stack size normalised as
// NormaliseStackSize does, and returns its handle at once (NULL when no
// thread was made). The worker runs until the process ends.
HANDLE StartTrapWorker(LPVOID parameter, std::uint32_t stackSize);

// The worker thread: keeps the pointer inside SharedTrapArea, and never
// returns; ExitProcess ends it.
DWORD WINAPI TrapWorker(LPVOID parameter);
