#pragma once

// src/linux/x11/: the X11 backend of the Linux program (x11_run.h): the
// connection, the root's events, the monitors, the stop window and the run.
// It may include the X11 libraries' headers, the files of src/linux/ and
// the portable files of src/params, src/trap, src/ui and src/main, never a
// Win32 (_win32) file nor another backend's. The files that need no X
// server, in the library tethra_linux_logic (stop_window_placement and the
// others of cmake/linux_program.cmake), include no X11 header and no file
// that does, so that the unit tests build them without one.

#include <X11/Xlib.h>

#include <string>

// The one connection to the X server, with what the server offers.
struct ServerConnection {
    Display* display;
    Window root;
    int xinputOpcode;  // -1 without XInput2
    bool rawMotion;
    bool randr;
    bool randrMonitors;  // RandR 1.5's monitor objects
    int randrEventBase;
    int xfixesOpcode;  // -1 without XFixes
    bool pointerBarriers;
};

// The one opener of the program's displays (session.h reads the session
// with it; raw motion opens a second connection with it): nullptr for an
// empty name or a display that would not open, with nothing told. What the
// libraries would write to standard error meanwhile (the server's reason
// for refusing, such as "Invalid MIT-MAGIC-COOKIE-1 key") is kept in said
// instead, without its line ends, for tethra's own line to tell. From
// here on a broken connection ends the process at once with status 1 and
// its line, a failed request is told in one line, and a pointer barrier the
// server refuses is told in one line, once.
Display* OpenDisplay(const std::string& name, std::string& said);

// The X11 program's connection on the display: what the server offers, and
// on standard error, one line each, what is missing.
ServerConnection TakeConnection(Display* display);

// The failure handlers OpenDisplay sets up.
void ReportConnectionFailures();

// For a run whose X server ends with its desktop (Xwayland under GNOME
// Shell): before a broken connection or a failed request is told, ended()
// is asked whether the desktop has ended, and when it has, it has said so
// itself; the X failure is not told, and the process ends with status 1.
void ExplainConnectionFailuresBy(bool (*ended)());

// Whether a request on this window has failed because it no longer exists,
// that is it was destroyed by another client.
void WatchForLostWindow(Window window);
bool WindowLost();
