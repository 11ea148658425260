#pragma once

#include <X11/Xlib.h>
#include <xcb/xcb.h>

// XInput2 raw motion of every master pointer, which the server reports on
// the root whichever window the pointer is over and during other clients'
// grabs, on a connection of its own. A flood of it (a fast mouse, the
// backlog of a stopped tethra) then neither holds up the stop window's
// events nor piles up in Xlib's queue: each event is read and freed as it
// comes, and only its arrival counts.
struct RawMotion {
    Display* display;  // nullptr: no raw motion
    xcb_connection_t* events;
};

// A second connection to the display of main, asking for raw motion.
RawMotion WatchRawMotion(Display* main);

// Reads every raw motion event that has come; whether there was one. A
// connection the server has closed is no longer watched: the trap then
// looks every millisecond, as without raw motion.
bool TakeRawMotion(RawMotion& motion);

// The socket to wait on, -1 without raw motion.
int RawMotionSocket(const RawMotion& motion);
