#pragma once

#include <X11/Xlib.h>
#include <gio/gio.h>

#include <string>

#include "linux/backend_choice.h"

// What the session offers, read once at the start for the whole run: the
// environment, the X display and what it is, and the session bus with
// the desktop services on it. Every backend takes what it needs from here;
// nothing else reads the environment or opens the display (raw motion's
// second connection aside, raw_motion.h).
struct Session {
    std::string displayName;  // DISPLAY; empty when unset
    bool wayland;             // IsWaylandSession
    // The X display, opened once with the connection's failure handlers
    // (connection.h); nullptr when DISPLAY is unset or it would not open.
    Display* display;
    bool xwayland;         // the display is Xwayland (its XWAYLAND extension, or its outputs' names)
    GDBusConnection* bus;  // asked for under Wayland or on Xwayland only; nullptr when none is reached
    bool busSilent;        // a bus took the connection or a call, and gave no answer in time
    bool tethraService;    // org.tethra.Tethra is owned on it
    bool gnomeShell;       // org.gnome.Shell is owned on it
    bool kwin;             // org.kde.KWin is owned on it
    // The server's words when it refused the display (OpenDisplay), for
    // TellNoDisplay's line; empty otherwise.
    std::string refusal;
};

Session ReadSession();

// The facts the backend choice is made from.
BackendFacts BackendFactsOf(const Session& session);

// Tells, in one line, why the session has no X display. waylandHint: the
// line says that Wayland compositors let no program move the pointer, which
// is the X11 program's case, not a backend's that needs the display only
// for its window.
void TellNoDisplay(const Session& session, bool waylandHint);
