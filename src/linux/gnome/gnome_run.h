#pragma once

#include "linux/backend.h"

// tethra on GNOME under Wayland: the extension tethra@tethra keeps the
// pointer in, and tethra runs through it as through any compositor's
// service (ServiceRun, service_run.h), with GNOME Shell's bus name and
// lines, and the shell's word on why the extension is missing. The GNOME
// backend (backend.h), chosen where the extension is on the session bus.
extern const DesktopBackend GnomeBackend;
