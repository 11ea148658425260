#include "linux/x11/monitor_layout.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

PixelRect RootRect(Display* display, Window root) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, root, &attributes);
    return PixelRect{0, 0, attributes.width, attributes.height};
}

std::optional<PixelRect> CrtcRect(Display* display, XRRScreenResources* resources, RRCrtc crtc) {
    if (crtc == None) {
        return std::nullopt;
    }
    XRRCrtcInfo* info = XRRGetCrtcInfo(display, resources, crtc);
    if (info == nullptr) {
        return std::nullopt;
    }
    std::optional<PixelRect> rect;
    if (info->mode != None && info->width > 0 && info->height > 0) {
        rect = PixelRect{info->x, info->y, info->x + static_cast<int>(info->width),
                         info->y + static_cast<int>(info->height)};
    }
    XRRFreeCrtcInfo(info);
    return rect;
}

std::vector<Monitor> ActiveOutputs(Display* display, Window root) {
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root);
    if (resources == nullptr) {
        return {};
    }
    const RROutput primary = XRRGetOutputPrimary(display, root);
    std::vector<Monitor> monitors;
    for (int i = 0; i < resources->noutput; ++i) {
        XRROutputInfo* output = XRRGetOutputInfo(display, resources, resources->outputs[i]);
        if (output == nullptr) {
            continue;
        }
        if (const std::optional<PixelRect> rect = CrtcRect(display, resources, output->crtc)) {
            monitors.push_back(Monitor{std::string(output->name, static_cast<std::size_t>(output->nameLen)), *rect,
                                       resources->outputs[i] == primary});
        }
        XRRFreeOutputInfo(output);
    }
    XRRFreeScreenResources(resources);
    return monitors;
}

// Every monitor object, active or not, as xrandr --listmonitors shows them.
std::vector<Monitor> MonitorObjects(Display* display, Window root) {
    int count = 0;
    XRRMonitorInfo* objects = XRRGetMonitors(display, root, False, &count);
    std::vector<Monitor> monitors;
    for (int i = 0; objects != nullptr && i < count; ++i) {
        const XRRMonitorInfo& object = objects[i];
        if (object.width <= 0 || object.height <= 0) {
            continue;
        }
        char* name = XGetAtomName(display, object.name);
        monitors.push_back(Monitor{name != nullptr ? name : "",
                                   PixelRect{object.x, object.y, object.x + object.width, object.y + object.height},
                                   object.primary != 0});
        XFree(name);
    }
    if (objects != nullptr) {
        XRRFreeMonitors(objects);
    }
    return monitors;
}

}  // namespace

MonitorLayout ReadMonitorLayout(const ServerConnection& connection) {
    const PixelRect root = RootRect(connection.display, connection.root);
    std::vector<Monitor> monitors;
    if (connection.randrMonitors) {
        monitors = MonitorObjects(connection.display, connection.root);
    } else if (connection.randr) {
        monitors = ActiveOutputs(connection.display, connection.root);
    }
    if (monitors.empty()) {
        monitors.push_back(Monitor{ScreenMonitorName, root, false});
    }
    const PrimaryPlace primary = FindPrimary(monitors, root);
    return MonitorLayout{primary.origin, primary.rect, std::move(monitors)};
}

bool IsLayoutChange(XEvent& event, int randrEventBase, Window root) {
    if (event.type == randrEventBase + RRScreenChangeNotify ||
        (event.type == ConfigureNotify && event.xconfigure.window == root)) {
        // Keeps Xlib's idea of the root's size up to date.
        XRRUpdateConfiguration(&event);
        return true;
    }
    return event.type == randrEventBase + RRNotify;
}
