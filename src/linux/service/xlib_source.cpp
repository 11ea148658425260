/*
 * Ties an Xlib connection to GLib's default main context, so that one loop serves X events beside
 * timers and the bus.
 */
#include "linux/service/xlib_source.h"

#include <X11/Xlib.h>
#include <glib.h>

namespace {

// The GSource has to stay the first member: GLib allocates the whole struct but hands out a
// pointer to its base, which the callbacks cast back.
struct XlibSource {
    GSource source;
    Display* display;
    GPollFD socket;
    void (*takeEvents)(void* data);
    void* data;
};

gboolean PrepareXlib(GSource* source, gint* timeout) {
    Display* display = reinterpret_cast<XlibSource*>(source)->display;
    *timeout = -1;
    // Requests left in Xlib's buffer while the loop sleeps would never reach the server, nor would
    // their answers come.
    XFlush(display);
    return XEventsQueued(display, QueuedAlready) > 0 ? TRUE : FALSE;
}

gboolean CheckXlib(GSource* source) {
    const XlibSource& x = *reinterpret_cast<XlibSource*>(source);
    return (x.socket.revents & G_IO_IN) != 0 || XEventsQueued(x.display, QueuedAlready) > 0 ? TRUE : FALSE;
}

gboolean DispatchXlib(GSource* source, GSourceFunc, gpointer) {
    XlibSource& x = *reinterpret_cast<XlibSource*>(source);
    // The callback has to empty the queue, or PrepareXlib finds the source ready again at once.
    x.takeEvents(x.data);
    return G_SOURCE_CONTINUE;
}

GSourceFuncs xlibSourceFuncs = {PrepareXlib, CheckXlib, DispatchXlib, nullptr, nullptr, nullptr};

}  // namespace

void WatchXlibDisplay(Display* display, void (*takeEvents)(void* data), void* data) {
    GSource* source = g_source_new(&xlibSourceFuncs, sizeof(XlibSource));
    XlibSource& x = *reinterpret_cast<XlibSource*>(source);
    x.display = display;
    x.takeEvents = takeEvents;
    x.data = data;
    x.socket = GPollFD{ConnectionNumber(display), G_IO_IN, 0};
    g_source_add_poll(source, &x.socket);
    g_source_attach(source, nullptr);
}
