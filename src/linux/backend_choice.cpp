#include "linux/backend_choice.h"

#include <cstring>

#include "linux/backend.h"
#include "linux/program_messages.h"

BackendChoice ChooseBackend(const BackendFacts& facts) {
    const bool xwayland = facts.xDisplay && facts.xwayland;
    // Without Wayland and its Xwayland the X server is the desktop's own; a
    // session bus there changes nothing.
    if (!facts.waylandSession && !xwayland) {
        return BackendChoice{Backend::X11, {}, 0};
    }
    // Nothing it says can be known: neither GNOME nor its absence.
    if (facts.sessionBusSilent) {
        return BackendChoice{Backend::SilentSessionBus, SessionBusSilentMessage, RefusedStatus};
    }
    // KWin serves tethra's interface through its plugin, and the KWin
    // backend tells why the plugin is not there, if it is not.
    if (facts.sessionBus && facts.kwin && !facts.gnomeShell) {
        return BackendChoice{Backend::KWin, {}, 0};
    }
    // The GNOME backend tells why its extension is not there, if it is not.
    if (facts.sessionBus && (facts.tethraService || facts.gnomeShell)) {
        return BackendChoice{Backend::Gnome, {}, 0};
    }
    if (xwayland) {
        return facts.waylandSession ? BackendChoice{Backend::CannotConfine, CannotConfineMessage, RefusedStatus}
                                    : BackendChoice{Backend::XwaylandOutside, XwaylandOutsideMessage, RefusedStatus};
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
