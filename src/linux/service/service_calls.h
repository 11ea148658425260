#pragma once

#include <gio/gio.h>

#include <optional>
#include <string>

#include "geometry.h"
#include "linux/service/service_replies.h"

// The calls tethra makes to its service in the compositor on the session bus
// (org.tethra.Tethra, /org/tethra/Tethra, org.tethra.Tethra1), through the
// session-bus client (session_bus.h).

inline constexpr char ServiceBusName[] = "org.tethra.Tethra";
inline constexpr char ServiceObjectPath[] = "/org/tethra/Tethra";
inline constexpr char ServiceInterface[] = "org.tethra.Tethra1";

struct ConfineAnswer {
    bool confined;
    std::optional<std::string> busyHolder;  // another caller holds it: its process
    std::string error;                      // neither: the bus's message
};

ConfineAnswer Confine(GDBusConnection* bus, const TrapArea& area);

// Ends this connection's confinement and waits for the answer, so that the
// pointer is free when it returns; false when the service did not answer.
bool Release(GDBusConnection* bus);

// The process of the connection that holds org.tethra.Tethra when that is
// not the compositor's own (the holder of compositorName: org.gnome.Shell, or
// org.kde.KWin for KWin's plugin): another program of the user took the
// name while the service was away, and anything it answers is
// worthless. Empty when the compositor holds it, or nobody does.
std::optional<std::string> ServiceNameTaken(GDBusConnection* bus, const char* compositorName);

// Whether the compositor (compositorName) has ended: its name gone, at once or,
// when wait, within the time its end takes once Xwayland has gone.
bool CompositorEnded(GDBusConnection* bus, const char* compositorName, bool wait);

// The monitors and the primary's work area; empty with the message in
// error when the call fails.
std::optional<CompositorLayout> ReadCompositorLayout(GDBusConnection* bus, std::string& error);
