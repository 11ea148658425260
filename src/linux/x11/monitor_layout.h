#pragma once

#include <X11/Xlib.h>

#include <vector>

#include "geometry.h"
#include "linux/x11/connection.h"
#include "linux/monitor_list.h"

// The monitors as far as Tethra needs them, in root pixels: the primary
// monitor's corner, which is 0 0 of the trap's coordinates, and its
// rectangle, as FindPrimary gives them. monitors: RandR's monitor objects
// (from 1.5 on) or its outputs with an active CRTC (before), in RandR's
// order; the whole root as the one monitor "screen" where RandR shows none.
// The warnings, the list, --monitor and the stop window all take this one.
struct MonitorLayout {
    Position origin;
    PixelRect primary;
    std::vector<Monitor> monitors;
};

MonitorLayout ReadMonitorLayout(const ServerConnection& connection);

// Asks for the events that tell of a layout change: RandR's, and the root's
// ConfigureNotify, the only news of a monitor object added or deleted.
void WatchMonitorLayout(Display* display, Window root);

// Takes in an event; true when the layout may have changed.
bool IsLayoutChange(XEvent& event, int randrEventBase, Window root);
