#pragma once

#include "linux/backend.h"

// tethra on KDE Plasma under Wayland: tethra's KWin plugin (kwin/) keeps
// the pointer in, serving the same interface as GNOME's extension on the
// session bus, and tethra runs through it (ServiceRun, service_run.h): the
// rectangle sent, the stop window through Xwayland, then only waiting. The
// KWin backend (backend.h), chosen where KWin is on the session bus.

inline constexpr char KWinBusName[] = "org.kde.KWin";

extern const DesktopBackend KWinBackend;
