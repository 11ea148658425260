/*
 * Reads window manager properties and desktop resources from the X server and turns them into
 * plain values. ReadWorkArea and ReadFrameExtents share ReadCardinals, which checks type, format
 * and size and copies the items out, so the memory Xlib allocates is freed before they use them.
 */
#include "linux/x11/desktop_properties.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <cstddef>
#include <vector>

namespace {

// Bounds the desktop number and with it the size of the _NET_WORKAREA read, at most 4 * 1025
// items.
constexpr long MostDesktops = 1024;

Atom Intern(Display* display, const char* name) {
    // False creates a missing atom, so an unknown property simply reads as absent.
    return XInternAtom(display, name, False);
}

// Reads up to count 32-bit items of a property; empty when it is missing or
// shorter.
std::optional<std::vector<long>> ReadCardinals(Display* display, Window window, Atom property, long count) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, count, False, XA_CARDINAL, &type, &format, &items, &after,
                           &data) != Success) {
        return std::nullopt;
    }
    std::optional<std::vector<long>> values;
    // A property of another type comes back with no items, so this test rejects it too.
    if (data != nullptr && format == 32 && items >= static_cast<unsigned long>(count)) {
        // Xlib stores 32-bit items as C longs, eight bytes each on 64-bit Linux, so they cannot be
        // read as an int array.
        const auto* longs = reinterpret_cast<const long*>(data);
        values = std::vector<long>(longs, longs + count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return values;
}

}  // namespace

bool HasWindowManager(Display* display, Window root) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display, root, Intern(display, "_NET_SUPPORTING_WM_CHECK"), 0, 1, False,
                                          XA_WINDOW, &type, &format, &items, &after, &data) == Success &&
                       items == 1;
    if (data != nullptr) {
        XFree(data);
    }
    return found;
}

std::optional<PixelRect> ReadWorkArea(Display* display, Window root) {
    // Stays 0, the first desktop, when the current one is not announced.
    long desktop = 0;
    if (const auto current = ReadCardinals(display, root, Intern(display, "_NET_CURRENT_DESKTOP"), 1)) {
        desktop = (*current)[0];
    }
    // A desktop number no window manager would give is read as the first.
    if (desktop < 0 || desktop > MostDesktops) {
        desktop = 0;
    }
    // Each desktop has four values, and the read runs through the current one's: desktop 2 asks
    // for 12 items and uses indices 8 to 11.
    const auto areas = ReadCardinals(display, root, Intern(display, "_NET_WORKAREA"), 4 * (desktop + 1));
    if (!areas) {
        return std::nullopt;
    }
    const auto at = static_cast<std::size_t>(4 * desktop);
    const auto x = static_cast<int>((*areas)[at]);
    const auto y = static_cast<int>((*areas)[at + 1]);
    // The property gives a width and height, the rectangle its far edges: 0, 27, 1920, 1053
    // becomes 0, 27, 1920, 1080.
    return PixelRect{x, y, x + static_cast<int>((*areas)[at + 2]), y + static_cast<int>((*areas)[at + 3])};
}

std::optional<FrameExtents> ReadFrameExtents(Display* display, Window window) {
    const auto values = ReadCardinals(display, window, Intern(display, "_NET_FRAME_EXTENTS"), 4);
    if (!values) {
        return std::nullopt;
    }
    const auto& v = *values;
    // Keeps the property's order of left, right, top, bottom, which the fields of FrameExtents
    // must follow.
    return FrameExtents{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3])};
}

std::optional<std::string> ReadDesktopResource(Display* display, const char* name, const char* className) {
    // This string belongs to the display and must not be freed here.
    const char* resources = XResourceManagerString(display);
    if (resources == nullptr) {
        return std::nullopt;
    }
    XrmInitialize();
    const XrmDatabase database = XrmGetStringDatabase(resources);
    if (database == nullptr) {
        return std::nullopt;
    }
    std::optional<std::string> found;
    char* type = nullptr;
    XrmValue value{};
    if (XrmGetResource(database, name, className, &type, &value) && value.addr != nullptr) {
        // value.addr points into the database, so the text is copied before that is destroyed.
        found = std::string(value.addr);
    }
    XrmDestroyDatabase(database);
    return found;
}
