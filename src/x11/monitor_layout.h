#pragma once

#include <X11/Xlib.h>

#include <vector>

#include "geometry.h"
#include "x11/monitor_list.h"

// The monitors as far as Tethra needs them, in root pixels: the primary
// monitor's corner, which is 0 0 of the trap's coordinates, and its
// rectangle. With no primary monitor the origin is the root's corner and the
// "primary" rectangle is the monitor at that corner, or the whole root.
// monitors: every output with an active CRTC, in RandR's order; the whole
// root as the one monitor "screen" where RandR shows none.
struct MonitorLayout {
    Position origin;
    PixelRect primary;
    std::vector<Monitor> monitors;
};

MonitorLayout ReadMonitorLayout(Display* display, Window root, bool randr);

// Asks for the RandR events that tell of a layout change.
void WatchMonitorLayout(Display* display, Window root);

// Takes in a RandR event; true when the layout may have changed.
bool IsLayoutChange(XEvent& event, int randrEventBase);
