#pragma once

// src/ui/: the stop window. Portable, checked by the native tests: its
// shape (stop_window_shape.*, which the X11 program's window takes too) and
// the dialog template tethra.exe creates it from (dialog_template.*); they
// include only the standard library and other portable files. Win32,
// tethra.exe's only: stop_window_win32.*, the window itself, which may
// include <windows.h>.

#include <cstdint>

#include "geometry.h"

// The stop window's shape and place: its client area, its label, and where
// it goes on the screen.

// The client area. The template gives it in dialog units for the first
// creation; the window is then resized so that the client area has exactly
// this many pixels, whatever the system's frame measures.
constexpr std::int32_t StopClientWidth = 260;
constexpr std::int32_t StopClientHeight = 20;

// The window's one control: a static label, placed in client pixels as they
// stand (not dialog units) so that it ends flush with the client area's
// right and bottom edges.
inline constexpr char16_t StopLabelText[] = u"close this Window to stop!";
constexpr std::int32_t StopLabelId = 100;
constexpr std::int32_t StopLabelLeft = 60;
constexpr std::int32_t StopLabelTop = 2;
constexpr std::int32_t StopLabelWidth = StopClientWidth - StopLabelLeft;
constexpr std::int32_t StopLabelHeight = StopClientHeight - StopLabelTop;

// The whole window's size that gives a client area of exactly
// StopClientWidth x StopClientHeight pixels, from the client and window
// rectangles of the window as first created.
PixelSize StopWindowFullSize(PixelRect client, PixelRect window);

// Where a window of the given size is centred in the work area; a work area
// narrower or lower than the window puts it at 0 on that axis.
Position CentreInWorkArea(PixelRect workArea, PixelSize size);
