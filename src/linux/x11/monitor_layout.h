#pragma once

#include <X11/Xlib.h>

#include <vector>

#include "geometry.h"
#include "linux/x11/connection.h"
#include "linux/monitor_list.h"

// The layout as RandR has it (MonitorLayout, monitor_list.h): its monitor
// objects from 1.5 on, its outputs with an active CRTC before, in RandR's
// order; the whole root as the one monitor "screen" where RandR shows none.
MonitorLayout ReadMonitorLayout(const ServerConnection& connection);

// Takes in an event of the root (root_events.h asks for them: RandR's, and
// the root's ConfigureNotify, the only news of a monitor object added or
// deleted); true when the layout may have changed.
bool IsLayoutChange(XEvent& event, int randrEventBase, Window root);
