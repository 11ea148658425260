#pragma once

#include <gio/gio.h>

#include <optional>
#include <string>

#include "geometry.h"
#include "linux/service/service_replies.h"

// The calls tethra makes to its GNOME Shell extension on the session bus
// (org.tethra.Tethra, /org/tethra/Tethra, org.tethra.Tethra1), through the
// session-bus client (session_bus.h).

inline constexpr char ExtensionBusName[] = "org.tethra.Tethra";
inline constexpr char ExtensionObjectPath[] = "/org/tethra/Tethra";
inline constexpr char ExtensionInterface[] = "org.tethra.Tethra1";

struct ConfineAnswer {
    bool confined;
    std::optional<std::string> busyHolder;  // another caller holds it: its process
    std::string error;                      // neither: the bus's message
};

ConfineAnswer Confine(GDBusConnection* bus, const TrapArea& area);

// Ends this connection's confinement and waits for the answer, so that the
// pointer is free when it returns; false when the extension did not answer.
bool Release(GDBusConnection* bus);

// The process of the connection that holds org.tethra.Tethra when that is
// not the compositor's own (the holder of shellName: org.gnome.Shell, or
// org.kde.KWin for KWin's plugin): another program of the user took the
// name while the extension was disabled, and anything it answers is
// worthless. Empty when the compositor holds it, or nobody does.
std::optional<std::string> ExtensionNameTaken(GDBusConnection* bus, const char* shellName);

// Whether the compositor (shellName) has ended: its name gone, at once or,
// when wait, within the time its end takes once Xwayland has gone.
bool ShellEnded(GDBusConnection* bus, const char* shellName, bool wait);

// The monitors and the primary's work area; empty with the message in
// error when the call fails.
std::optional<ShellLayout> ReadShellLayout(GDBusConnection* bus, std::string& error);
