#include "linux/backend_choice.h"

#include <cstring>

#include "linux/program_messages.h"

BackendChoice ChooseBackend(const BackendFacts& facts) {
    constexpr int Refused = 1;
    // Without Wayland the X server is the desktop's own; a session bus
    // there changes nothing.
    if (!facts.waylandSession) {
        return BackendChoice{Backend::X11, {}, 0};
    }
    // Nothing it says can be known: neither GNOME nor its absence.
    if (facts.sessionBusSilent) {
        return BackendChoice{Backend::SilentSessionBus, SessionBusSilentMessage, Refused};
    }
    if (facts.sessionBus && facts.tethraExtension) {
        return BackendChoice{Backend::GnomeExtension, {}, 0};
    }
    if (facts.sessionBus && facts.gnomeShell) {
        return BackendChoice{Backend::GnomeWithoutExtension, GnomeWithoutExtensionMessage, Refused};
    }
    if (facts.xDisplay && facts.xwayland) {
        return BackendChoice{Backend::CannotConfine, CannotConfineMessage, Refused};
    }
    // No X display at all, or a real X server nested in the session: the
    // X11 program tells the first and works on the second.
    return BackendChoice{Backend::X11, {}, 0};
}

bool IsXwaylandOutputName(std::string_view name) {
    return name.rfind("XWAYLAND", 0) == 0;
}

bool IsWaylandSession(const char* waylandDisplay, const char* sessionType) {
    return (waylandDisplay != nullptr && *waylandDisplay != '\0') ||
           (sessionType != nullptr && std::strcmp(sessionType, "wayland") == 0);
}
