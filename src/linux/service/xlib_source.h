#pragma once

#include <X11/Xlib.h>
#include <glib.h>

// A source of a GLib main loop for an Xlib connection: it is ready when the
// socket has something to read and when Xlib has already queued events
// (which poll no longer sees), and flushes what Xlib holds before the loop
// sleeps. takeEvents, called when it is ready, reads the queued events.
void WatchXlibDisplay(Display* display, void (*takeEvents)(void* data), void* data);
