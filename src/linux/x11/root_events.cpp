#include "linux/x11/root_events.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include "linux/x11/monitor_layout.h"

RootWatch WatchRoot(Display* display, Window root, bool layout, int randrEventBase) {
    const RootWatch watch{display,
                          root,
                          layout,
                          randrEventBase,
                          XInternAtom(display, "_NET_WORKAREA", False),
                          XInternAtom(display, "_NET_CURRENT_DESKTOP", False)};
    long mask = PropertyChangeMask;
    if (layout) {
        XRRSelectInput(display, root, RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
        mask |= StructureNotifyMask;
    }
    XSelectInput(display, root, mask);
    return watch;
}

RootChange RootChangeOf(const RootWatch& watch, XEvent& event) {
    if (watch.layout && IsLayoutChange(event, watch.randrEventBase, watch.root)) {
        return RootChange::Layout;
    }
    if (event.type == PropertyNotify && event.xproperty.window == watch.root &&
        (event.xproperty.atom == watch.workArea || event.xproperty.atom == watch.currentDesktop)) {
        return RootChange::WorkArea;
    }
    return RootChange::Other;
}
