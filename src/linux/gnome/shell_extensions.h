#pragma once

#include <gio/gio.h>

#include "linux/gnome/extension_state.h"

// The calls tethra makes to GNOME Shell itself on the session bus
// (org.gnome.Shell, org.gnome.Shell.Extensions), through the session-bus
// client (session_bus.h), to tell why its extension is not there.

inline constexpr char GnomeShellBusName[] = "org.gnome.Shell";

// What GNOME Shell tells of tethra's extension (GetExtensionInfo of
// org.gnome.Shell.Extensions, and its ShellVersion), and whether one of its
// folders (ExtensionFolders) holds it on disk.
GnomeExtensionFacts ReadGnomeExtensionFacts(GDBusConnection* bus);
