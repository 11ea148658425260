/*
 * Reads the monitors through RandR and tells when they need reading again. ReadMonitorLayout
 * starts from a layout that treats the whole root as one monitor and replaces only the parts RandR
 * can answer, so a failed query still leaves something usable. RandR events arrive only after
 * WatchMonitorLayout has asked for them; IsLayoutChange then picks out those that matter.
 */
#include "x11/monitor_layout.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Asks the server for the size instead of using the one Xlib has stored. Should the request fail,
// the zeroed attributes give an empty rectangle.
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
    // A CRTC without a mode shows nothing, so it counts as no monitor.
    if (info->mode != None && info->width > 0 && info->height > 0) {
        // Right and bottom lie one past the last pixel: 1280 x 1024 at 1920 0 becomes 1920, 0,
        // 3200, 1024.
        rect = PixelRect{info->x, info->y, info->x + static_cast<int>(info->width),
                         info->y + static_cast<int>(info->height)};
    }
    XRRFreeCrtcInfo(info);
    return rect;
}

// An output can be marked primary and yet be switched off. It then has no CRTC, and the result is
// empty as if no primary were set.
std::optional<PixelRect> PrimaryRect(Display* display, Window root, XRRScreenResources* resources) {
    const RROutput primary = XRRGetOutputPrimary(display, root);
    if (primary == None) {
        return std::nullopt;
    }
    XRROutputInfo* output = XRRGetOutputInfo(display, resources, primary);
    if (output == nullptr) {
        return std::nullopt;
    }
    // Copied out first, because freeing the output info takes the field with it.
    const RRCrtc crtc = output->crtc;
    XRRFreeOutputInfo(output);
    return CrtcRect(display, resources, crtc);
}

std::optional<PixelRect> MonitorAtRootCorner(Display* display, XRRScreenResources* resources) {
    for (int i = 0; i < resources->ncrtc; ++i) {
        const std::optional<PixelRect> rect = CrtcRect(display, resources, resources->crtcs[i]);
        // True for the monitor that holds root pixel 0 0. Where mirrored monitors share it, the
        // first in the server's CRTC order wins.
        if (rect && rect->left <= 0 && rect->top <= 0 && rect->right > 0 && rect->bottom > 0) {
            return rect;
        }
    }
    return std::nullopt;
}

// Goes by outputs and not by CRTCs, so two outputs mirrored from one CRTC give two monitors with
// different names and the same rectangle.
std::vector<Monitor> ActiveOutputs(Display* display, Window root, XRRScreenResources* resources) {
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
    return monitors;
}

}  // namespace

MonitorLayout ReadMonitorLayout(Display* display, Window root, bool randr) {
    const PixelRect rootRect = RootRect(display, root);
    MonitorLayout whole{Position{0, 0}, rootRect, {Monitor{ScreenMonitorName, rootRect, false}}};
    if (!randr) {
        return whole;
    }
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root);
    if (resources == nullptr) {
        return whole;
    }
    MonitorLayout layout = whole;
    std::vector<Monitor> outputs = ActiveOutputs(display, root, resources);
    // With no active output the single whole-root monitor stays, so the list is never empty.
    if (!outputs.empty()) {
        layout.monitors = std::move(outputs);
    }
    // Only a primary monitor moves the origin: with one at 1920 0, the trap's 0 0 is root pixel
    // 1920 0. The monitor at the root's corner replaces the rectangle alone.
    if (const std::optional<PixelRect> primary = PrimaryRect(display, root, resources)) {
        layout.origin = Position{primary->left, primary->top};
        layout.primary = *primary;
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
    // CRTC and output changes both arrive as RRNotify, told apart only by a subtype that does not
    // matter here.
    return event.type == randrEventBase + RRNotify;
}
