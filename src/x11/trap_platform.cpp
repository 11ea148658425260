#include "x11/trap_platform.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <poll.h>

#include <optional>
#include <string>

#include "x11/coordinates.h"
#include "x11/program_lines.h"
#include "x11/rest_points.h"
#include "x11/rest_wait.h"

void X11TrapPlatform::ReadPointer(Position& p) {
    Window rootReturn = None;
    Window child = None;
    int rootX = 0;
    int rootY = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned int buttons = 0;
    // False: the pointer is on another screen, which gives no reading here.
    if (XQueryPointer(connection.display, connection.root, &rootReturn, &child, &rootX, &rootY, &windowX, &windowY,
                      &buttons)) {
        p = ToTrapCoordinates(rootX, rootY, layout.origin);
    }
}

void X11TrapPlatform::MovePointer(Position q) {
    const RootPoint to = ToRootCoordinates(q, layout.origin);
    XWarpPointer(connection.display, None, connection.root, 0, 0, 0, 0, to.x, to.y);
    XFlush(connection.display);
}

bool X11TrapPlatform::TakeMessage() {
    if (XPending(connection.display) == 0) {
        return false;
    }
    XNextEvent(connection.display, &event);
    return true;
}

void X11TrapPlatform::HandleMessage() {
    if (event.type == GenericEvent && event.xcookie.extension == connection.xinputOpcode) {
        if (XGetEventData(connection.display, &event.xcookie)) {
            if (event.xcookie.evtype == XI_RawMotion) {
                lastRawMotion = std::chrono::steady_clock::now();
            }
            XFreeEventData(connection.display, &event.xcookie);
        }
        return;
    }
    if (connection.randr && IsLayoutChange(event, connection.randrEventBase, connection.root)) {
        layout = ReadMonitorLayout(connection);
        TakeFollowedRectangle();
        if (stop != nullptr) {
            FollowMonitorLayout(*stop, layout);
        }
        return;
    }
    if (stop == nullptr) {
        return;
    }
    if (HandleStopWindowEvent(*stop, event) || WindowLost()) {
        ended = true;
    }
}

void X11TrapPlatform::Pause() {
    // Before the stop window exists, making it is the pause.
    if (stop == nullptr) {
        return;
    }
    if (WindowLost()) {
        ended = true;
        return;
    }
    TendStopWindow(*stop);
    std::optional<std::chrono::nanoseconds> since;
    if (lastRawMotion) {
        since = std::chrono::steady_clock::now() - *lastRawMotion;
    }
    const std::chrono::milliseconds wait =
        WaitBeforeNextPass(RestFacts{connection.rawMotion, AreaHasRest(area), since});
    // TakeMessage has just found Xlib's queue empty, so anything new is
    // still on the socket, where poll sees it.
    pollfd socket{ConnectionNumber(connection.display), POLLIN, 0};
    poll(&socket, 1, static_cast<int>(wait.count()));
}

void X11TrapPlatform::TakeFollowedRectangle() {
    if (!follow) {
        return;
    }
    if (const std::optional<std::string> warning = FollowMonitor(*follow, layout.monitors, layout.origin, area)) {
        PrintLine(*warning);
    }
}

X11TrapPlatform MakeTrapPlatform(const ServerConnection& connection, const MonitorLayout& layout,
                                 const TrapArea& area) {
    return X11TrapPlatform{.connection = connection, .layout = layout, .area = area};
}

void WatchRawMotion(Display* display, Window root) {
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawMotion);
    XIEventMask mask{XIAllMasterDevices, static_cast<int>(sizeof bits), bits};
    XISelectEvents(display, root, &mask, 1);
}
