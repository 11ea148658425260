#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geometry.h"
#include "linux/monitor_list.h"

// What tethra makes of the GNOME Shell extension's answers (the interface
// org.tethra.Tethra1), with no bus in sight.

// One entry of GetMonitors: the connector's name and its rectangle in the
// desktop's logical pixels.
struct ShellMonitor {
    std::string connector;
    int x;
    int y;
    int width;
    int height;
    bool primary;
};

// The monitors as the rest of tethra knows them. The desktop's pixels are
// the stop window's (Xwayland's root is the stage), and origin, the
// primary's corner, is the trap's 0 0 as on X11; with no primary named it
// is the first monitor's. workArea is the primary's, as the shell reports it.
struct ShellLayout {
    Position origin;
    PixelRect primary;
    std::vector<Monitor> monitors;
    PixelRect workArea;
};

ShellLayout LayoutFromShell(const std::vector<ShellMonitor>& monitors, PixelRect workArea);

// The name of the D-Bus error that says another caller holds the
// confinement, and the process it names in its message ("process PID").
inline constexpr char BusyErrorName[] = "org.tethra.Tethra1.Error.Busy";
std::optional<std::string> BusyHolder(std::string_view message);

// An extent of 0 or less from the shell gives an empty rectangle, never
// one turned inside out.
PixelRect ShellRect(int x, int y, int width, int height);
