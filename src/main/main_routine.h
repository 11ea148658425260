#pragma once

#include <cstdint>

// Shows the usage message when there are fewer than four parameters;
// otherwise traps the pointer until the stop window is closed. Returns the
// exit code, which is 0 on every path.
std::int32_t MainRoutine();
