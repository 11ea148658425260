#pragma once

#include <optional>

#include "linux/command_form.h"

// Learns what the session offers, chooses the backend (backend_choice.h)
// and runs it, unless it is the X11 program, which main runs itself: then
// the result is empty. Outside a Wayland session nothing is asked of the
// session bus.
std::optional<int> RunOnChosenBackend(const CommandChoice& choice);
