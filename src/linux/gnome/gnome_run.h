#pragma once

#include "linux/backend.h"

// tethra on GNOME under Wayland: the extension tethra@tethra keeps the
// pointer in, and tethra sends it the rectangle, shows the stop window
// through Xwayland and waits for the window, the bus and the signals. No
// call is made per pointer motion, and the pointer is never read here.
// The GNOME backend (backend.h), chosen where the extension is on the
// session bus.
extern const DesktopBackend GnomeBackend;
