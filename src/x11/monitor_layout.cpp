#include "x11/monitor_layout.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <optional>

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

std::optional<PixelRect> PrimaryRect(Display* display, Window root, XRRScreenResources* resources) {
    const RROutput primary = XRRGetOutputPrimary(display, root);
    if (primary == None) {
        return std::nullopt;
    }
    XRROutputInfo* output = XRRGetOutputInfo(display, resources, primary);
    if (output == nullptr) {
        return std::nullopt;
    }
    const RRCrtc crtc = output->crtc;
    XRRFreeOutputInfo(output);
    return CrtcRect(display, resources, crtc);
}

std::optional<PixelRect> MonitorAtRootCorner(Display* display, XRRScreenResources* resources) {
    for (int i = 0; i < resources->ncrtc; ++i) {
        const std::optional<PixelRect> rect = CrtcRect(display, resources, resources->crtcs[i]);
        if (rect && rect->left <= 0 && rect->top <= 0 && rect->right > 0 && rect->bottom > 0) {
            return rect;
        }
    }
    return std::nullopt;
}

}  // namespace

MonitorLayout ReadMonitorLayout(Display* display, Window root, bool randr) {
    const MonitorLayout whole{Position{0, 0}, RootRect(display, root)};
    if (!randr) {
        return whole;
    }
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root);
    if (resources == nullptr) {
        return whole;
    }
    MonitorLayout layout = whole;
    if (const std::optional<PixelRect> primary = PrimaryRect(display, root, resources)) {
        layout = MonitorLayout{Position{primary->left, primary->top}, *primary};
    } else if (const std::optional<PixelRect> corner = MonitorAtRootCorner(display, resources)) {
        layout.primary = *corner;
    }
    XRRFreeScreenResources(resources);
    return layout;
}

void WatchMonitorLayout(Display* display, Window root) {
    XRRSelectInput(display, root, RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
}

bool IsLayoutChange(XEvent& event, int randrEventBase) {
    if (event.type == randrEventBase + RRScreenChangeNotify) {
        // Keeps Xlib's idea of the root's size up to date.
        XRRUpdateConfiguration(&event);
        return true;
    }
    return event.type == randrEventBase + RRNotify;
}
