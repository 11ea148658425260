#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <optional>

#include "geometry.h"
#include "x11/connection.h"
#include "x11/monitor_layout.h"
#include "x11/monitor_list.h"
#include "x11/pointer_barriers.h"
#include "x11/raw_motion.h"
#include "x11/stop_window_x11.h"

// The trap on X11: the pointer on the root window in the trap's
// coordinates, and the connection's events. The stop window and the monitor
// layout are served from the same events, so one thread and one connection
// do the whole run. The first pass runs before the stop window is made (stop
// is nullptr until then), so that the pointer is in its rectangle before
// anything waits on the server. With --monitor, follow names the monitor
// whose rectangle area takes on each layout change (nullptr otherwise).
// Pointer barriers stop a mouse at the rectangle's edges; the passes put
// back whatever still gets out.
struct X11TrapPlatform {
    ServerConnection connection;
    TrapArea* area;
    MonitorLayout layout;
    StopWindow* stop;
    MonitorFollow* follow;
    PlacedBarriers barriers;
    RawMotion motion;
    XEvent event;
    std::optional<std::chrono::steady_clock::time_point> lastRawMotion;
    bool ended;

    void ReadPointer(Position& p);
    void MovePointer(Position q);
    bool TakeEvents();
    void Pause();

    void HandleEvent();
    void FollowLayout();
};

// One pass: every event the connection holds by now, the stop window's among
// them, then one reading of the pointer for all of them, put back by the
// rule (ConfinePoint) if it is outside; then, if no event came, the pause.
// However fast motion comes, a close is honoured within the pass that reads
// it, and a reading of the pointer waits behind no backlog.
void RunX11TrapPass(X11TrapPlatform& platform, Position& read);
