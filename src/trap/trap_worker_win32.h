#pragma once

#include <cstdint>

#include <windows.h>

// Starts the trap worker on a new thread, with the stack size normalised as
// NormaliseStackSize does, and returns its handle at once (NULL when no
// thread was made). The worker keeps the pointer inside SharedTrapArea and
// runs until the process ends.
HANDLE StartTrapWorker(LPVOID parameter, std::uint32_t stackSize);
