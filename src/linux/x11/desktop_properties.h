#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>

#include "geometry.h"
#include "linux/x11/stop_window_placement.h"

// What the window manager tells through the properties of the extended
// window manager hints; each is empty when it is missing or malformed.

// Whether a window manager announces itself (_NET_SUPPORTING_WM_CHECK).
bool HasWindowManager(Display* display, Window root);

// The current desktop's work area (_NET_WORKAREA), in root pixels.
std::optional<PixelRect> ReadWorkArea(Display* display, Window root);

// The frame around a window (_NET_FRAME_EXTENTS).
std::optional<FrameExtents> ReadFrameExtents(Display* display, Window window);

// A value of the resource database the server holds for the desktop
// (RESOURCE_MANAGER, as xrdb loads it), as read when the display was opened;
// empty when it is not set.
std::optional<std::string> ReadDesktopResource(Display* display, const char* name, const char* className);
