#include "linux/x11/x11_run.h"

#include <X11/Xlib.h>
#include <poll.h>

#include <optional>
#include <string>

#include "linux/command_line_warnings.h"
#include "linux/session.h"
#include "linux/x11/desktop_properties.h"
#include "linux/x11/monitor_layout.h"
#include "linux/x11/running_instances.h"

#include "trap/confinement.h"
#include "linux/coordinates.h"
#include "linux/program_messages.h"
#include "linux/rest_points.h"
#include "linux/x11/rest_wait.h"

void X11Run::ReadPointer(Position& p) {
    Window rootReturn = None;
    Window child = None;
    int rootX = 0;
    int rootY = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned int buttons = 0;
    if (XQueryPointer(connection.display, connection.root, &rootReturn, &child, &rootX, &rootY, &windowX, &windowY,
                      &buttons)) {
        p = ToTrapCoordinates(rootX, rootY, layout.origin);
        return;
    }
    if (rootReturn == None) {
        return;
    }
    // On another screen of the display, which lies outside the rectangle
    // wherever the pointer is there: it comes back onto this screen where the
    // rule puts its coordinates, and that is the reading.
    p = ConfinePoint(area, ToTrapCoordinates(rootX, rootY, layout.origin));
    MovePointer(p);
}

void X11Run::MovePointer(Position q) {
    const RootPoint to = ToRootCoordinates(q, layout.origin);
    XWarpPointer(connection.display, None, connection.root, 0, 0, 0, 0, to.x, to.y);
    XFlush(connection.display);
}

bool X11Run::TakeEvents() {
    bool took = false;
    while (!ended && XEventsQueued(connection.display, QueuedAfterReading) > 0) {
        took = true;
        while (!ended && XQLength(connection.display) > 0) {
            XNextEvent(connection.display, &event);
            HandleEvent();
        }
    }
    if (TakeRawMotion(motion)) {
        lastRawMotion = std::chrono::steady_clock::now();
        took = true;
    }
    return took;
}

void X11Run::HandleEvent() {
    switch (RootChangeOf(rootWatch, event)) {
    case RootChange::Layout:
        TakeLayoutChange();
        return;
    case RootChange::WorkArea:
        TakeWorkAreaChange();
        return;
    case RootChange::Other:
        break;
    }
    if (event.type == MappingNotify) {
        FollowKeyboardMapping(keys, connection.display, connection.root, event);
        return;
    }
    if (IsKeyCombination(keys, event)) {
        ended = true;
        return;
    }
    if (stop == nullptr) {
        return;
    }
    if (HandleStopWindowEvent(*stop, event) || WindowLost()) {
        ended = true;
    }
}

void X11Run::TakeLayoutChange() {
    layout = ReadMonitorLayout(connection);
    TakeFollowedArea();
    PlaceBarriers();
    if (stop != nullptr) {
        MoveStopWindow(*stop, layout.primary, workArea);
    }
}

void X11Run::TakeWorkAreaChange() {
    if (stop == nullptr) {
        return;
    }
    const std::optional<PixelRect> now = ReadWorkArea(connection.display, connection.root);
    if (now != workArea) {
        workArea = now;
        MoveStopWindow(*stop, layout.primary, workArea);
    }
}

void X11Run::Pause() {
    // Before the stop window exists, making it is the pause.
    if (stop == nullptr) {
        return;
    }
    if (WindowLost()) {
        ended = true;
        return;
    }
    CheckStopWindow(*stop);
    std::optional<std::chrono::nanoseconds> since;
    if (lastRawMotion) {
        since = std::chrono::steady_clock::now() - *lastRawMotion;
    }
    const std::chrono::milliseconds wait =
        WaitBeforeNextPass(RestFacts{motion.display != nullptr, AreaHasRest(area), since});
    // TakeEvents has just found nothing to read, so anything new is still
    // on the sockets, where poll sees it.
    pollfd sockets[] = {{ConnectionNumber(connection.display), POLLIN, 0}, {RawMotionSocket(motion), POLLIN, 0}};
    poll(sockets, motion.display != nullptr ? 2 : 1, static_cast<int>(wait.count()));
}

void X11Run::TakeFollowedArea() {
    if (!followed) {
        return;
    }
    if (const std::optional<std::string> warning =
            UpdateFollowedArea(*followed, layout.monitors, layout.origin, area)) {
        PrintLine(*warning);
    }
}

void X11Run::PlaceBarriers() {
    HoldWithBarriers(connection, barriers, area, layout.origin);
}

X11Run MakeX11Run(const ServerConnection& connection, const RootWatch& rootWatch, const MonitorLayout& layout,
                  const TrapArea& area) {
    return X11Run{.connection = connection,
                  .rootWatch = rootWatch,
                  .layout = layout,
                  .area = area,
                  .motion = connection.rawMotion ? WatchRawMotion(connection.display) : RawMotion{nullptr, nullptr}};
}

void RunX11TrapPass(X11Run& run, Position& read) {
    const bool took = run.TakeEvents();
    if (run.ended) {
        return;
    }
    run.ReadPointer(read);
    const Position target = ConfinePoint(run.area, read);
    // Compared rather than asked of the rule: a correction that wraps
    // around can land on the position read.
    if (!(target == read)) {
        run.MovePointer(target);
    }
    if (!took) {
        run.Pause();
    }
}

namespace {

// The one connection of the X11 backend, from its connect on.
ServerConnection connection{};
RootWatch rootWatch{};
MonitorLayout layoutAtStart{};

std::optional<int> Connect(Session& session) {
    if (session.display == nullptr) {
        TellNoDisplay(session, true);
        return RefusedStatus;
    }
    connection = TakeConnection(session.display);
    // The root's news is asked for before the layout is read, so that no
    // change falls between.
    rootWatch = WatchRoot(connection.display, connection.root, connection.randr, connection.randrEventBase);
    return std::nullopt;
}

// Read once: the entry looks up --monitor's name in it, and the run
// starts from it.
MonitorLayout Monitors() {
    layoutAtStart = ReadMonitorLayout(connection);
    return layoutAtStart;
}

int Run(const TrapRequest& request) {
    // The one thread runs the passes and the layout's changes, so the
    // rectangle may change between two passes.
    X11Run run = MakeX11Run(connection, rootWatch, layoutAtStart, request.area);
    if (request.monitor) {
        run.followed = FollowedMonitor{*request.monitor, false};
        run.TakeFollowedArea();
    }
    run.PlaceBarriers();
    Position read{0, 0};
    // The pointer is put back first; the font, the window and the window
    // manager's frame come between the first pass and the next.
    RunX11TrapPass(run, read);
    TellTrapWarnings(TrapRequest{run.area, request.monitor, request.fromParameters}, run.layout);
    for (const long pid : ClaimRunningSlot(connection.display, connection.root)) {
        PrintLine(OtherTethraWarning(pid));
    }
    run.keys = GrabKeyCombination(connection.display, connection.root);
    run.workArea = ReadWorkArea(connection.display, connection.root);
    StopWindow stop = ShowStopWindow(connection.display, connection.root, run.layout.primary, run.workArea);
    run.stop = &stop;
    while (!run.ended) {
        RunX11TrapPass(run, read);
    }
    // The process end closes the connection, and with it the window.
    return 0;
}

}  // namespace

const DesktopBackend X11Backend{Connect, Monitors, Run};
