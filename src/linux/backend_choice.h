#pragma once

#include <string_view>

// Which program tethra becomes, from what the session offers. On X11 it
// keeps the pointer in itself; on GNOME under Wayland only the shell can,
// through tethra's extension, and on KDE Plasma only KWin, through tethra's
// plugin; elsewhere under Wayland nothing can, since
// Xwayland moves only its own idea of the pointer. An X display that is
// Xwayland is a Wayland desktop's whatever the environment says (ssh -X,
// sudo and some launchers drop WAYLAND_DISPLAY): tethra never runs blind
// there as an X11 program.

struct BackendFacts {
    bool waylandSession;    // IsWaylandSession
    bool sessionBus;        // the session bus answered
    bool sessionBusSilent;  // it took the connection, then gave no answer in time
    bool tethraService;     // org.tethra.Tethra is owned on it
    bool gnomeShell;        // org.gnome.Shell is owned on it
    bool xDisplay;          // the X display opened
    bool xwayland;          // it is Xwayland: its XWAYLAND extension, or RandR outputs named XWAYLAND...
    bool kwin;              // org.kde.KWin is owned on the session bus
};

enum class Backend {
    X11,               // the X11 program, with its own lines for a missing display
    Gnome,             // GNOME Shell on the bus: through its extension, or the reason it does not run
    KWin,              // KWin on the bus: through tethra's plugin, or the reason it does not run
    CannotConfine,     // another Wayland desktop: only Xwayland is in reach
    XwaylandOutside,   // Xwayland reached from outside its desktop: no bus of that desktop
    SilentSessionBus,  // the session bus took the connection and never answered
};

struct BackendChoice {
    Backend backend;
    std::string_view line;  // for standard error; empty for the two that run
    int status;             // the status to end with when the choice does not run
};

BackendChoice ChooseBackend(const BackendFacts& facts);

// The name that tells a RandR output of Xwayland up to 22; from 23 on, its
// outputs take the compositor's names (Meta-0 under GNOME Shell 48).
bool IsXwaylandOutputName(std::string_view name);

// The one test of a Wayland session: its socket (WAYLAND_DISPLAY) is set,
// or the login manager says so (XDG_SESSION_TYPE=wayland, which survives
// where the socket's variable is dropped).
bool IsWaylandSession(const char* waylandDisplay, const char* sessionType);
