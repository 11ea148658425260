#pragma once

#include <X11/Xlib.h>

// The root window's events, asked for here alone and in one selection, so
// that no part of a run overwrites what another asked for: the news of the
// monitors (RandR's events, and the root's ConfigureNotify, the only news
// of a monitor object added or deleted) and of the work area
// (_NET_WORKAREA, _NET_CURRENT_DESKTOP).
struct RootWatch {
    Display* display;
    Window root;
    bool layout;  // the monitors' news is asked for
    int randrEventBase;
    Atom workArea;
    Atom currentDesktop;
};

// Asks for the work area's news, and with layout (a server with RandR) the
// monitors'; before anything of the root is read, so that no change falls
// between.
RootWatch WatchRoot(Display* display, Window root, bool layout, int randrEventBase);

enum class RootChange { Other, Layout, WorkArea };

// What an event tells of the root.
RootChange RootChangeOf(const RootWatch& watch, XEvent& event);
