#pragma once

// src/x11/: the X11 program's shell around the portable core: its main, the
// connection, the monitors, the stop window and the trap's platform. It may
// include the X11 libraries' headers and the portable files of src/params,
// src/trap, src/ui and src/main, never a Win32 (_win32) file. The files
// that need no X server, the library tethra_x11_logic (argument_text,
// stop_window_placement and the others of cmake/x11_program.cmake), include
// no X11 header and no file that does, so that the unit tests build them
// without one.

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

// Opens the display named by DISPLAY and reports on standard error, one line
// each, what is missing. Without a display it ends the process with status 1.
// From here on a broken connection ends the process at once with status 1,
// and a pointer barrier the server refuses is told in one line, once.
ServerConnection OpenConnection();

// XOpenDisplay(name), nullptr for DISPLAY, with whatever the libraries
// would write to standard error meanwhile (the server's reason for refusing,
// such as "Invalid MIT-MAGIC-COOKIE-1 key") kept in said instead, without
// its line ends, for tethra's own line to tell.
Display* OpenDisplay(const char* name, std::string& said);

// What OpenConnection sets up for its display, for another opened by hand:
// a broken connection ends the process with status 1 and its line, a failed
// request is told in one line.
void ReportConnectionFailures();

// Whether a request on this window has failed because it no longer exists,
// that is it was destroyed by another client.
void WatchForLostWindow(Window window);
bool WindowLost();
