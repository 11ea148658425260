#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geometry.h"
#include "linux/monitor_list.h"

// What tethra makes of its service's answers (the interface
// org.tethra.Tethra1, served by GNOME Shell's extension or KWin's plugin),
// with no bus in sight.

// One entry of GetMonitors: the connector's name and its rectangle in the
// desktop's logical pixels.
struct CompositorMonitor {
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
// is the first monitor's. workArea is the primary's, as the compositor reports it.
struct CompositorLayout {
    Position origin;
    PixelRect primary;
    std::vector<Monitor> monitors;
    PixelRect workArea;
};

CompositorLayout LayoutFromCompositor(const std::vector<CompositorMonitor>& monitors, PixelRect workArea);

// The name of the D-Bus error that says another caller holds the
// confinement, and the process it names in its message ("process PID").
inline constexpr char BusyErrorName[] = "org.tethra.Tethra1.Error.Busy";
std::optional<std::string> BusyHolder(std::string_view message);

// An extent of 0 or less from the compositor gives an empty rectangle, never
// one turned inside out.
PixelRect CompositorRect(int x, int y, int width, int height);
