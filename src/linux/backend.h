#pragma once

#include <optional>
#include <string>

#include "geometry.h"
#include "linux/monitor_list.h"

struct Session;

// The Linux program's statuses besides 0: the desktop cannot be confined or
// refused (its line told), and a command line no form takes.
inline constexpr int RefusedStatus = 1;
inline constexpr int SyntaxErrorStatus = 2;

// What the Linux program asks of a desktop: the rectangle to keep the
// pointer in, as the command line gives it (or, with --monitor, the
// monitor's at the start), and the monitor to follow.
struct TrapRequest {
    TrapArea area;
    std::optional<std::string> monitor;  // --monitor NAME: followed through layout changes
    bool fromParameters;                 // the four parameters' warnings apply
};

// One desktop's backend: plain functions, one set per folder of src/linux/,
// that the backend choice picks (backend_choice.h; the table in main.cpp).
// The entry calls them in this order, each at most once.
struct DesktopBackend {
    // Reaches the desktop through what the session holds; the status to end
    // with when it cannot, its lines told.
    std::optional<int> (*connect)(Session& session);
    // The desktop's monitors as they are now.
    MonitorLayout (*monitors)();
    // Keeps the pointer in the request's rectangle until an ending (the stop
    // window closed, a signal, the desktop's own key); the status.
    int (*run)(const TrapRequest& request);
};

// The warnings of a run whose pointer is now held, on standard error: the
// four parameters', then the rectangle's against the monitors. Each
// backend tells them once, as soon as the pointer is kept in and before its
// window shows.
void TellTrapWarnings(const TrapRequest& request, const MonitorLayout& layout);
