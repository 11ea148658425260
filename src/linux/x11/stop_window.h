#pragma once

#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>

#include <optional>
#include <string>

#include "geometry.h"
#include "linux/x11/stop_window_placement.h"

// The stop window: a top-level window with the title and the one label of
// the Windows program, centred on the primary monitor's work area and kept
// there as the monitors, the work area and the frame change. Closing it
// (WM_DELETE_WINDOW) or its destruction by another client ends the run. It
// takes its own window's events only; the run tells it of the root's
// (root_events.h).
struct StopWindow {
    Display* display;
    Window root;
    Window window;
    Atom protocols;
    Atom deleteWindow;
    Atom frameExtentsAtom;
    XftFont* font;  // nullptr when no font could be had: no label is drawn
    XftDraw* draw;
    XftColor ink;
    std::string label;
    PixelSize labelBox;
    int labelAscent;
    // The client size asked for, and the one the window manager gave.
    PixelSize client;
    PixelSize shown;
    std::optional<PixelRect> workArea;
    PixelRect primary;
    FrameExtents extents;
    // Whether a window manager ran when the window was made, and whether it
    // has told the frame since.
    bool managed;
    bool extentsKnown;
    bool mapped;
    PlacementClock::time_point mappedAt;
    // Mapped once at least, or told on standard error that it was not.
    bool shownOrTold;
    PlacementClock::time_point madeAt;
    StopPlacement placement;
};

// Makes the window with its properties, sized for the desktop's dpi
// (Xft.dpi) and centred on the work area (or, with none, the primary
// monitor), and maps it. Nothing here waits for the window manager.
StopWindow ShowStopWindow(Display* display, Window root, PixelRect primary, std::optional<PixelRect> workArea);

// Takes one event of the window; true when it ends the window.
bool HandleStopWindowEvent(StopWindow& stop, const XEvent& event);

// The monitors or the work area have changed: the window goes to the
// middle of the new one.
void MoveStopWindow(StopWindow& stop, PixelRect primary, std::optional<PixelRect> workArea);

// Whether the window manager still owes an answer to a move: until it
// comes, the window must be measured again (CheckStopWindow) as no event may
// tell of it.
bool ManagerOwesAnswer(const StopWindow& stop);

// Between passes: measures the window again when the window manager has
// let a move go unanswered or is done with it, and tells on standard error
// of a window not shown within NotShownWait.
constexpr std::chrono::seconds NotShownWait{3};
void CheckStopWindow(StopWindow& stop);
