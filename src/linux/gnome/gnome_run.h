#pragma once

#include <gio/gio.h>

#include "linux/command_form.h"

// tethra on GNOME under Wayland: the extension tethra@tethra keeps the
// pointer in, and tethra sends it the rectangle, shows the stop window
// through Xwayland and waits for the window, the bus and the signals. No
// call is made per pointer motion, and the pointer is never read here.
// Takes the --list-monitors, --monitor and rectangle forms (the rectangle
// already read into SharedTrapArea) and returns the process's status.
int RunOnGnome(GDBusConnection* bus, const CommandChoice& choice);
