/*
 * Turns monitors in root pixels into the trap's rectangles, and into the lines and errors that
 * name them. MonitorTrapArea does the conversion for the list, for --monitor and for a followed
 * monitor, so all three give the same numbers.
 */
#include "linux/monitor_list.h"

#include <cstdint>

#include "linux/coordinates.h"
#include "linux/program_messages.h"
#include "linux/text_echo.h"

bool operator==(const Monitor& a, const Monitor& b) {
    return a.name == b.name && a.rect == b.rect && a.primary == b.primary;
}

// Marked monitors get a pass of their own, so a primary late in the list still wins over an
// earlier monitor that covers 0 0.
PrimaryPlace FindPrimary(const std::vector<Monitor>& monitors, const PixelRect& root) {
    for (const Monitor& monitor : monitors) {
        if (monitor.primary) {
            return PrimaryPlace{Position{monitor.rect.left, monitor.rect.top}, monitor.rect};
        }
    }
    for (const Monitor& monitor : monitors) {
        const PixelRect& r = monitor.rect;
        // Right and bottom lie outside: a monitor from -1920 to 0 does not cover column 0, one
        // from 0 to 1920 does.
        if (r.left <= 0 && r.top <= 0 && r.right > 0 && r.bottom > 0) {
            return PrimaryPlace{Position{0, 0}, r};
        }
    }
    return PrimaryPlace{Position{0, 0}, root};
}

TrapArea MonitorTrapArea(const Monitor& monitor, Position origin) {
    // Root coordinates and sizes are 16-bit, so nothing here can overflow.
    const PixelRect& r = monitor.rect;
    const Position corner = ToTrapCoordinates(r.left, r.top, origin);
    // A monitor from 1920 to 3840 across and 0 to 1080 down gives WIDTH 1919 and HEIGHT 1079.
    return TrapArea{corner.x, corner.y, r.right - r.left - 1, r.bottom - r.top - 1};
}

std::string MonitorCommand(const Monitor& monitor, Position origin) {
    const TrapArea area = MonitorTrapArea(monitor, origin);
    return std::to_string(area.X) + " " + std::to_string(area.Y) + " " + std::to_string(area.WIDTH) + " " +
           std::to_string(area.HEIGHT);
}

std::string MonitorListLine(const Monitor& monitor, Position origin) {
    const PixelRect& r = monitor.rect;
    std::string line = monitor.name + " " + std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
    if (monitor.primary) {
        line += " primary";
    }
    return line + ": tethra " + MonitorCommand(monitor, origin);
}

// The result points into monitors, so it holds only while that vector lives unchanged; the match
// is exact, and the first of equal names wins.
const Monitor* FindMonitor(const std::vector<Monitor>& monitors, std::string_view name) {
    for (const Monitor& monitor : monitors) {
        if (monitor.name == name) {
            return &monitor;
        }
    }
    return nullptr;
}

std::string UnknownMonitorError(std::string_view name, const std::vector<Monitor>& monitors) {
    std::string names;
    for (const Monitor& monitor : monitors) {
        if (!names.empty()) {
            names += ", ";
        }
        names += EchoText(monitor.name);
    }
    return FillMessage(UnknownMonitorMessage, {EchoText(name), names});
}

// The area is written only when the monitor is found, so the warning can still quote the last
// rectangle. Clearing gone on a find lets a later loss warn again.
std::optional<std::string> UpdateFollowedArea(FollowedMonitor& followed, const std::vector<Monitor>& monitors,
                                              Position origin, TrapArea& area) {
    const Monitor* const monitor = FindMonitor(monitors, followed.name);
    if (monitor != nullptr) {
        area = MonitorTrapArea(*monitor, origin);
        followed.gone = false;
        return std::nullopt;
    }
    if (followed.gone) {
        return std::nullopt;
    }
    followed.gone = true;
    return FillMessage(MonitorGoneMessage, {EchoText(followed.name), std::to_string(area.X), std::to_string(area.Y),
                                            std::to_string(area.WIDTH), std::to_string(area.HEIGHT)});
}
