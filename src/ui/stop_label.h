#pragma once

#include <cstdint>

#include "stop_window_size.h"

// The stop window's one control: a static label, placed in client pixels
// as they stand (not dialog units) so that it ends flush with the client
// area's right and bottom edges.
inline constexpr char16_t StopLabelText[] = u"close this Window to stop!";
constexpr std::int32_t StopLabelId = 100;
constexpr std::int32_t StopLabelLeft = 60;
constexpr std::int32_t StopLabelTop = 2;
constexpr std::int32_t StopLabelWidth = StopClientWidth - StopLabelLeft;
constexpr std::int32_t StopLabelHeight = StopClientHeight - StopLabelTop;
