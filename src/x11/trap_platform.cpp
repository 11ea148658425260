/*
 * Runs the pointer trap pass by pass on an X display: pending events are taken first, then the
 * pointer is read, confined to the rectangle and warped back if it lies elsewhere, and a pass that
 * found no events ends in a bounded wait. Layout changes arrive as events and renew the layout,
 * the rectangle and the barriers before the same pass reads the pointer. The ended flag, set by
 * the key combination or the loss or closing of the stop window, stops the draining and the pass.
 */
#include "x11/trap_platform.h"

#include <X11/Xlib.h>
#include <poll.h>

#include <optional>
#include <string>

#include "trap/confinement.h"
#include "x11/coordinates.h"
#include "x11/program_messages.h"
#include "x11/rest_points.h"
#include "x11/rest_wait.h"

// On failure p is left as it was, so the caller's previous reading stands for this pass.
void X11TrapPlatform::ReadPointer(Position& p) {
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
    // XQueryPointer also returns False for a pointer on another screen, but then names that
    // screen's root; None means that nothing was reported.
    if (rootReturn == None) {
        return;
    }
    // On another screen of the display, which lies outside the rectangle
    // wherever the pointer is there: it comes back onto this screen where the
    // rule puts its coordinates, and that is the reading.
    p = ConfinePoint(area, ToTrapCoordinates(rootX, rootY, layout.origin));
    MovePointer(p);
}

void X11TrapPlatform::MovePointer(Position q) {
    const RootPoint to = ToRootCoordinates(q, layout.origin);
    XWarpPointer(connection.display, None, connection.root, 0, 0, 0, 0, to.x, to.y);
    // The warp would otherwise stay in Xlib's output buffer, and Pause could go to sleep in poll
    // with it unsent.
    XFlush(connection.display);
}

bool X11TrapPlatform::TakeEvents() {
    bool took = false;
    // The outer test reads the socket without blocking and the inner loop takes only what is
    // already queued, so XNextEvent has no cause to wait. Once ended is set, the remaining events
    // stay in the queue.
    while (!ended && XEventsQueued(connection.display, QueuedAfterReading) > 0) {
        took = true;
        while (!ended && XQLength(connection.display) > 0) {
            XNextEvent(connection.display, &event);
            HandleEvent();
        }
    }
    if (TakeRawMotion(motion)) {
        // Pause derives its wait from the age of this time.
        lastRawMotion = std::chrono::steady_clock::now();
        took = true;
    }
    return took;
}

// Works on the event member that TakeEvents has just filled. The tests before the stop check also
// serve the time before the window exists, so layout changes and the key combination already count
// then.
void X11TrapPlatform::HandleEvent() {
    if (connection.randr && IsLayoutChange(event, connection.randrEventBase, connection.root)) {
        FollowLayout();
        return;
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

// The order matters: the followed rectangle is worked out from the new layout, and the barriers
// from the new rectangle and origin.
void X11TrapPlatform::FollowLayout() {
    layout = ReadMonitorLayout(connection);
    TakeFollowedRectangle();
    PlaceBarriers();
    if (stop != nullptr) {
        FollowMonitorLayout(*stop, layout);
    }
}

void X11TrapPlatform::Pause() {
    // Before the stop window exists, making it is the pause.
    if (stop == nullptr) {
        return;
    }
    // Checked before TendStopWindow, which is thus not called for a window known to be lost.
    if (WindowLost()) {
        ended = true;
        return;
    }
    TendStopWindow(*stop);
    // Stays empty until the first raw motion, which tells the wait rule that there is no age to go
    // by.
    std::optional<std::chrono::nanoseconds> since;
    if (lastRawMotion) {
        since = std::chrono::steady_clock::now() - *lastRawMotion;
    }
    const std::chrono::milliseconds wait =
        WaitBeforeNextPass(RestFacts{motion.display != nullptr, AreaHasRest(area), since});
    // TakeEvents has just found nothing to read, so anything new is still
    // on the sockets, where poll sees it.
    pollfd sockets[] = {{ConnectionNumber(connection.display), POLLIN, 0}, {RawMotionSocket(motion), POLLIN, 0}};
    // Without a raw motion display only the first entry is polled. The result isn't needed: after
    // a timeout or a readable socket alike, the next pass looks for events itself.
    poll(sockets, motion.display != nullptr ? 2 : 1, static_cast<int>(wait.count()));
}

void X11TrapPlatform::TakeFollowedRectangle() {
    if (!follow) {
        return;
    }
    if (const std::optional<std::string> warning = FollowMonitor(*follow, layout.monitors, layout.origin, area)) {
        PrintLine(*warning);
    }
}

void X11TrapPlatform::PlaceBarriers() {
    HoldWithBarriers(connection, barriers, area, layout.origin);
}

// Places no barriers and reads no pointer. Without raw motion the null display is what makes Pause
// wait on the main connection alone.
X11TrapPlatform MakeTrapPlatform(const ServerConnection& connection, const MonitorLayout& layout,
                                 const TrapArea& area) {
    return X11TrapPlatform{.connection = connection,
                           .layout = layout,
                           .area = area,
                           .motion = connection.rawMotion ? WatchRawMotion(connection.display)
                                                          : RawMotion{nullptr, nullptr}};
}

// read should be kept by the caller between passes, since ReadPointer may leave it unchanged.
// After a correction it still holds the place where the pointer was found, not the target.
void RunX11TrapPass(X11TrapPlatform& platform, Position& read) {
    const bool took = platform.TakeEvents();
    if (platform.ended) {
        return;
    }
    platform.ReadPointer(read);
    const Position target = ConfinePoint(platform.area, read);
    // Compared rather than asked of the rule: a correction that wraps
    // around can land on the position read.
    if (!(target == read)) {
        platform.MovePointer(target);
    }
    // A pass that took something goes straight on to the next, so the wait starts only after a
    // pass that found the queues empty.
    if (!took) {
        platform.Pause();
    }
}
