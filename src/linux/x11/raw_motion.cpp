#include "linux/x11/raw_motion.h"

#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <string>

#include "linux/x11/connection.h"

RawMotion WatchRawMotion(Display* main) {
    // The main connection opened, so a second is refused only for want of
    // room; it is then read every 1 ms, as without XInput2.
    std::string said;
    Display* const display = OpenDisplay(DisplayString(main), said);
    if (display == nullptr) {
        return RawMotion{nullptr, nullptr};
    }
    // Before anything can arrive: from here on XCB, not Xlib, takes its events.
    XSetEventQueueOwner(display, XCBOwnsEventQueue);
    // Raw motion made during another client's grab reaches only clients that
    // announce 2.1 or later.
    int major = 2;
    int minor = 2;
    XIQueryVersion(display, &major, &minor);
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawMotion);
    XIEventMask mask{XIAllMasterDevices, static_cast<int>(sizeof bits), bits};
    XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
    XFlush(display);
    return RawMotion{display, XGetXCBConnection(display)};
}

bool TakeRawMotion(RawMotion& motion) {
    if (motion.display == nullptr) {
        return false;
    }
    bool moved = false;
    // Nothing but raw motion is asked for on this connection, so any event
    // is one.
    while (xcb_generic_event_t* const event = xcb_poll_for_event(motion.events)) {
        moved = true;
        std::free(event);
    }
    // Closed by the server alone (the main connection would have ended the
    // run): its socket would wake every wait at once, so it is left.
    if (xcb_connection_has_error(motion.events) != 0) {
        motion = RawMotion{nullptr, nullptr};
    }
    return moved;
}

int RawMotionSocket(const RawMotion& motion) {
    return motion.display == nullptr ? -1 : xcb_get_file_descriptor(motion.events);
}
