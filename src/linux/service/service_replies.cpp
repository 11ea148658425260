/*
 * Turns the service's raw answers into tethra's own types, by computation alone.
 * LayoutFromCompositor puts every monitor through CompositorRect and settles which one is the
 * primary, and BusyHolder takes the process out of an error message.
 */
#include "linux/service/service_replies.h"

#include <algorithm>

// Corner and size become two corners: 100, 50, 800, 600 gives 100, 50, 900, 650.
PixelRect CompositorRect(int x, int y, int width, int height) {
    return PixelRect{x, y, x + std::max(width, 0), y + std::max(height, 0)};
}

CompositorLayout LayoutFromCompositor(const std::vector<CompositorMonitor>& monitors, PixelRect workArea) {
    // With no monitors at all this start value is the result: origin 0 0, and the work area
    // standing in for the primary.
    CompositorLayout layout{Position{0, 0}, workArea, {}, workArea};
    const CompositorMonitor* primary = nullptr;
    for (const CompositorMonitor& monitor : monitors) {
        layout.monitors.push_back(Monitor{monitor.connector,
                                          CompositorRect(monitor.x, monitor.y, monitor.width, monitor.height),
                                          monitor.primary});
        // If several monitors are flagged primary, the first one counts.
        if (monitor.primary && primary == nullptr) {
            primary = &monitor;
        }
    }
    if (primary == nullptr && !monitors.empty()) {
        primary = &monitors.front();
    }
    if (primary != nullptr) {
        layout.origin = Position{primary->x, primary->y};
        layout.primary = CompositorRect(primary->x, primary->y, primary->width, primary->height);
    }
    return layout;
}

std::optional<std::string> BusyHolder(std::string_view message) {
    constexpr std::string_view Prefix = "process ";
    if (message.rfind(Prefix, 0) != 0) {
        return std::nullopt;
    }
    const std::string_view pid = message.substr(Prefix.size());
    // "process 4321" passes; "process " and "process 12a" do not.
    if (pid.empty() || !std::all_of(pid.begin(), pid.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return std::string(pid);
}
