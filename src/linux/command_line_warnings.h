#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geometry.h"
#include "linux/monitor_list.h"

// The warnings tethra gives before it starts the trap. They change nothing:
// the run goes on exactly as it would without them.

// For one of the four parameters (name: X, Y, WIDTH or HEIGHT; parameter:
// its text as ParameterByNumber gives it): a warning where the reading
// finds no number in it, finds one outside the 32-bit range, or leaves part
// of it unread.
std::optional<std::string> ParameterWarning(std::string_view name, std::u16string_view parameter);

// The warnings of this run's four parameters, X to HEIGHT, as ParameterWarning
// gives them.
std::vector<std::string> ParameterWarnings();

// For the rectangle: an axis with no point at rest (AxisHasRest), and a
// rectangle that covers no pixel of any monitor or holds every pixel of every
// one, so that the pointer is free (root pixels; origin is the trap's 0 0).
std::vector<std::string> AreaWarnings(const TrapArea& area, const std::vector<Monitor>& monitors, Position origin);

std::string OtherTethraWarning(long pid);
