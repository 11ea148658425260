#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <optional>

#include "geometry.h"
#include "x11/connection.h"
#include "x11/monitor_layout.h"
#include "x11/monitor_list.h"
#include "x11/stop_window_x11.h"

// What RunTrapPass needs, on X11: the pointer on the root window in the
// trap's coordinates, and the connection's events as the messages of the
// pass. The stop window and the monitor layout are served from the same
// events, so one thread and one connection do the whole run. The first pass
// runs before the stop window is made (stop is nullptr until then), so that
// the pointer is in its rectangle before anything waits on the server.
struct X11TrapPlatform {
    ServerConnection connection;
    MonitorLayout layout;
    // The trap's one rectangle, which each pass is given: the command line's,
    // or with --monitor the followed monitor's, taken again on each layout
    // change between two passes.
    TrapArea area;
    std::optional<MonitorFollow> follow{};
    StopWindow* stop = nullptr;
    XEvent event{};
    std::optional<std::chrono::steady_clock::time_point> lastRawMotion{};
    bool ended = false;

    void ReadPointer(Position& p);
    void MovePointer(Position q);
    bool TakeMessage();
    void HandleMessage();
    void Pause();

    // With follow: area becomes the followed monitor's rectangle in layout,
    // and a monitor just gone is told once on standard error.
    void TakeFollowedRectangle();
};

// The platform of a run on connection, keeping the pointer in area, with no
// stop window yet and no monitor followed.
X11TrapPlatform MakeTrapPlatform(const ServerConnection& connection, const MonitorLayout& layout, const TrapArea& area);

// Asks for raw motion of every master pointer, which the server reports on
// the root whichever window the pointer is over.
void WatchRawMotion(Display* display, Window root);
