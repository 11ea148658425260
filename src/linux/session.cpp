/*
 * Gathers the facts about the session on which the backend choice rests. ReadSession takes the
 * environment first, then opens the display, and only then decides whether to ask the bus, since
 * being on Xwayland is one of the reasons to do so. BackendFactsOf and TellNoDisplay later work
 * from that Session alone, without asking anything anew.
 */
#include "linux/session.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <gio/gio.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "linux/backend_choice.h"
#include "linux/gnome/shell_extensions.h"
#include "linux/kwin/kwin_run.h"
#include "linux/program_messages.h"
#include "linux/service/service_calls.h"
#include "linux/session_bus/session_bus.h"
#include "linux/x11/connection.h"
#include "linux/x11/display_decision.h"

namespace {

// Whether the X server is Xwayland: the XWAYLAND extension of newer ones
// (whose outputs take the compositor's names, Meta-0 under GNOME Shell 48),
// or the XWAYLAND... outputs of older ones, which lack the extension.
bool IsXwayland(Display* display) {
    int opcode = 0;
    int event = 0;
    int error = 0;
    if (XQueryExtension(display, "XWAYLAND", &opcode, &event, &error)) {
        return true;
    }
    // Without RandR there are no outputs whose names could tell, so the answer is no.
    if (!XRRQueryExtension(display, &event, &error)) {
        return false;
    }
    bool xwayland = false;
    // The Current variant returns what the server already knows, without making it probe the
    // hardware again.
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, DefaultRootWindow(display));
    // A null resources skips the loop and leaves the answer at false.
    for (int i = 0; resources != nullptr && i < resources->noutput; ++i) {
        XRROutputInfo* output = XRRGetOutputInfo(display, resources, resources->outputs[i]);
        if (output != nullptr) {
            // One matching name is enough, but the loop goes on; the name is taken with its given
            // length rather than up to a terminator.
            xwayland = xwayland ||
                       IsXwaylandOutputName(std::string_view(output->name, static_cast<std::size_t>(output->nameLen)));
            XRRFreeOutputInfo(output);
        }
    }
    if (resources != nullptr) {
        XRRFreeScreenResources(resources);
    }
    return xwayland;
}

}  // namespace

Session ReadSession() {
    const char* name = std::getenv("DISPLAY");
    // A std::string can't be built from a null pointer, so an unset DISPLAY becomes an empty name.
    Session session{name != nullptr ? name : "",
                    IsWaylandSession(std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_SESSION_TYPE")),
                    nullptr,
                    false,
                    nullptr,
                    false,
                    false,
                    false,
                    false,
                    {}};
    session.display = OpenDisplay(session.displayName, session.refusal);
    if (session.display != nullptr) {
        session.xwayland = IsXwayland(session.display);
    }
    // Outside a Wayland session and its Xwayland the X server is the
    // desktop's own, and nothing is asked of the bus.
    if (session.wayland || session.xwayland) {
        // When no bus is reached, busSilent keeps what this call put there, and the service and
        // desktop flags stay false.
        session.bus = ConnectSessionBus(&session.busSilent);
    }
    if (session.bus != nullptr) {
        const NameOwnerAnswer extension = NameOwner(session.bus, ServiceBusName);
        const NameOwnerAnswer shell = NameOwner(session.bus, GnomeShellBusName);
        const NameOwnerAnswer kwin = NameOwner(session.bus, KWinBusName);
        // With a bus at hand the flag is set anew from the three lookups: a single one without an
        // answer marks the bus silent, even if the other two found an owner.
        session.busSilent = !extension.answered || !shell.answered || !kwin.answered;
        session.tethraService = !extension.owner.empty();
        session.gnomeShell = !shell.owner.empty();
        session.kwin = !kwin.owner.empty();
    }
    return session;
}

BackendFacts BackendFactsOf(const Session& session) {
    // The values go in by position and nearly all are bools, so a changed order in BackendFacts
    // would compile and yet mix up the facts.
    return BackendFacts{session.wayland,    session.bus != nullptr,     session.busSilent, session.tethraService,
                        session.gnomeShell, session.display != nullptr, session.xwayland,  session.kwin};
}

void TellNoDisplay(const Session& session, bool waylandHint) {
    DisplayFacts facts{};
    facts.displayName = session.displayName;
    // The hint needs both the caller's wish and a Wayland session; ServiceRun passes false and so
    // never gets it.
    facts.waylandSession = waylandHint && session.wayland;
    facts.refusal = session.refusal;
    const DisplayDecision decision = DecideDisplay(facts);
    for (const std::string& line : decision.lines) {
        PrintLine(line);
    }
}
