#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "linux/backend.h"
#include "linux/monitor_list.h"

// tethra through a compositor that serves tethra's interface on the session
// bus (org.tethra.Tethra: GNOME Shell's extension, src/linux/gnome/, and
// KWin's plugin, src/linux/kwin/): the service keeps the pointer in, and
// tethra sends it the rectangle, shows the stop window through Xwayland and
// waits for the window, the bus and the signals. No call is made per
// pointer motion, and the pointer is never read here. What differs by
// compositor is its own bus name and the lines it tells.
struct ServiceDesktop {
    const char* compositorName;               // the compositor's name on the bus
    std::string_view busyMessage;             // {PID}: the holder's process
    std::string_view failedMessage;           // {ERROR}: the service's message
    std::string_view goneMessage;             // the service gone mid-run, the compositor still there
    std::string_view nameTakenMessage;        // {PID}: the name's holder
    std::string_view compositorEndedMessage;  // the compositor gone
    // The compositor lets the service go before its own name as it ends
    // (KWin unloads its plugins first): the service's going waits to see
    // whether the compositor's end follows before it is told.
    bool serviceGoesFirst;
};

// A backend's connect for desktop, once the session bus has shown the
// service's name (session.tethraService); missingLine tells why it is
// not there otherwise. Then ServiceMonitors and ServiceRun.
std::optional<int> ConnectService(Session& reached, const ServiceDesktop& through,
                                  std::string (*missingLine)(const Session& reached));
MonitorLayout ServiceMonitors();
int ServiceRun(const TrapRequest& request);
