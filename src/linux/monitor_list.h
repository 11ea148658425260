#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geometry.h"

// One monitor as RandR names it, in root pixels: right and bottom lie just
// outside. From RandR 1.5 on these are the server's monitor objects, those of
// xrandr --listmonitors (the ones --setmonitor made among them); before it,
// the outputs with an active CRTC. Without RandR the whole screen is the one
// monitor, named "screen".
struct Monitor {
    std::string name;
    PixelRect rect;
    bool primary;
};

bool operator==(const Monitor& a, const Monitor& b);

inline constexpr char ScreenMonitorName[] = "screen";

// Where the trap's 0 0 lies on the root, and the rectangle the stop window is
// centred on: the first monitor marked primary. Where none is, 0 0 is the
// root's corner and the rectangle the first monitor over that corner, or the
// whole root.
struct PrimaryPlace {
    Position origin;
    PixelRect rect;
};

PrimaryPlace FindPrimary(const std::vector<Monitor>& monitors, const PixelRect& root);

// The monitors as far as Tethra needs them, in the desktop's pixels (the X
// root's): the primary monitor's corner, which is 0 0 of the trap's
// coordinates, and its rectangle, as FindPrimary gives them, and every
// monitor in the desktop's order. The warnings, the list, --monitor and the
// stop window all take this one, whichever backend read it.
struct MonitorLayout {
    Position origin;
    PixelRect primary;
    std::vector<Monitor> monitors;
};

// The rectangle whose pixels are exactly the monitor's, in the trap's
// coordinates (origin: the primary monitor's corner on the root). Both edges
// belong to a rectangle, so WIDTH and HEIGHT are one less than the size.
TrapArea MonitorTrapArea(const Monitor& monitor, Position origin);

// "X Y W-1 H-1", MonitorTrapArea's: what follows tethra in the command that
// keeps the pointer on exactly that monitor.
std::string MonitorCommand(const Monitor& monitor, Position origin);

// "NAME WIDTHxHEIGHT[ primary]: tethra X Y W-1 H-1": after the colon, the
// command that keeps the pointer on exactly that monitor.
std::string MonitorListLine(const Monitor& monitor, Position origin);

const Monitor* FindMonitor(const std::vector<Monitor>& monitors, std::string_view name);

// The error for a name no monitor has, naming those there are.
std::string UnknownMonitorError(std::string_view name, const std::vector<Monitor>& monitors);

// A run of tethra --monitor NAME: the monitor followed, and whether it was
// gone at the last look.
struct FollowedMonitor {
    std::string name;
    bool gone;
};

// Brings area, the trap's rectangle, up to date with the followed monitor
// as the monitors are now. When the monitor has just gone away the
// rectangle stays as it was and the result is the warning to print, once;
// should it come back, it is followed again.
std::optional<std::string> UpdateFollowedArea(FollowedMonitor& followed, const std::vector<Monitor>& monitors,
                                              Position origin, TrapArea& area);
