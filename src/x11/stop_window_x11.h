#pragma once

#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>

#include <string>

#include "geometry.h"
#include "x11/monitor_layout.h"
#include "x11/stop_window_placement.h"

// The stop window: a top-level window with the title and the one label of
// the Windows program, centred on the primary monitor's work area. Closing
// it (WM_DELETE_WINDOW) or its destruction by another client ends the run.
struct StopWindow {
    Display* display;
    Window window;
    Atom protocols;
    Atom deleteWindow;
    Atom frameExtentsAtom;
    XftFont* font;  // nullptr when no font could be had: no label is drawn
    XftDraw* draw;
    XftColor ink;
    std::string label;
    int labelBaseline;
    PixelSize client;
    PixelRect area;
    FrameExtents extents;
};

// Makes the window with its properties, sized and placed; still unmapped.
StopWindow CreateStopWindow(Display* display, Window root, const MonitorLayout& layout);

void ShowStopWindow(StopWindow& stop);

// Takes one event; true when it ends the window.
bool HandleStopWindowEvent(StopWindow& stop, const XEvent& event);
