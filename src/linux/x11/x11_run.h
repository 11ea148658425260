#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <optional>

#include "geometry.h"
#include "linux/backend.h"
#include "linux/monitor_list.h"
#include "linux/x11/connection.h"
#include "linux/x11/key_combination.h"
#include "linux/x11/pointer_barriers.h"
#include "linux/x11/raw_motion.h"
#include "linux/x11/root_events.h"
#include "linux/x11/stop_window.h"

// The X11 run: tethra keeps the pointer in itself, reading it on the root
// window in the trap's coordinates, with the connection's events. The stop
// window and the monitor layout are served from the same events, so one
// thread does the whole run; raw motion comes on a connection of its own
// (raw_motion.h). The first pass runs before the stop window is made (stop
// is nullptr until then), so that the pointer is in its rectangle before
// anything waits on the server. Pointer barriers stop a mouse at the
// rectangle's edges; the passes put back whatever still gets out.
struct X11Run {
    ServerConnection connection;
    RootWatch rootWatch;
    MonitorLayout layout;
    // The trap's one rectangle, which each pass is given: the command line's,
    // or with --monitor the followed monitor's, taken again on each layout
    // change between two passes.
    TrapArea area;
    std::optional<FollowedMonitor> followed{};
    StopWindow* stop = nullptr;
    std::optional<PixelRect> workArea{};  // the stop window's, as last read
    PlacedBarriers barriers{};
    KeyCombination keys{0, {}};
    RawMotion motion{nullptr, nullptr};
    XEvent event{};
    std::optional<std::chrono::steady_clock::time_point> lastRawMotion{};
    bool ended = false;

    void ReadPointer(Position& p);
    void MovePointer(Position q);
    // Handles every event that has come, on both connections; whether any
    // had.
    bool TakeEvents();
    void Pause();

    void HandleEvent();
    // The root says the monitors may have changed: the layout read anew, the
    // followed monitor's rectangle, the barriers and the stop window after it.
    void TakeLayoutChange();
    // The root says the work area may have changed: the stop window after it.
    void TakeWorkAreaChange();
    // With a followed monitor: area becomes its rectangle in layout, and a
    // monitor just gone is told once on standard error.
    void TakeFollowedArea();
    // The barriers of area, on the layout's origin.
    void PlaceBarriers();
};

// The run on connection, keeping the pointer in area, with no stop window
// yet, no monitor followed and no barriers, watching raw motion where the
// server has it.
X11Run MakeX11Run(const ServerConnection& connection, const RootWatch& rootWatch, const MonitorLayout& layout,
                  const TrapArea& area);

// One pass: every event that has come by now, the stop window's among them,
// then one reading of the pointer for all of them, put back by the rule
// (ConfinePoint) if it is outside; then, if no event came, the pause.
// However fast motion comes, a close is honoured within the pass that reads
// it, and a reading of the pointer waits behind no backlog.
void RunX11TrapPass(X11Run& run, Position& read);

// The X11 backend (backend.h): the X server is the desktop's own.
extern const DesktopBackend X11Backend;
