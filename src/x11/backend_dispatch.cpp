/*
 * Finds out what kind of session this is and takes the course ChooseBackend derives from it. An
 * empty result tells the caller to go on as the X11 program; a status means the run is already
 * over, either through GNOME's shell or after one printed line. The facts are gathered in stages:
 * the environment first, then the session bus, and the X display only when neither bus name has an
 * owner.
 */
#include "x11/backend_dispatch.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <gio/gio.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "x11/backend_choice.h"
#include "x11/connection.h"
#include "x11/gnome_bus.h"
#include "x11/gnome_run.h"
#include "x11/program_messages.h"

namespace {

// A variable set to nothing counts as unset: with WAYLAND_DISPLAY= before the command, the run
// takes the X11 path.
bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Whether the X display opens, and whether its outputs are Xwayland's; the
// connection is closed again.
void LookAtXDisplay(BackendFacts& facts) {
    if (!IsSet("DISPLAY")) {
        return;
    }
    // The X11 program opens it again and tells why it does not open.
    std::string said;
    Display* const display = OpenDisplay(nullptr, said);
    if (display == nullptr) {
        return;
    }
    facts.xDisplay = true;
    int event = 0;
    int error = 0;
    if (XRRQueryExtension(display, &event, &error)) {
        XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, DefaultRootWindow(display));
        for (int i = 0; resources != nullptr && i < resources->noutput; ++i) {
            XRROutputInfo* output = XRRGetOutputInfo(display, resources, resources->outputs[i]);
            if (output != nullptr) {
                // One match is enough, and later outputs cannot undo it. The name is taken with
                // its length from nameLen.
                facts.xwaylandOutputs =
                    facts.xwaylandOutputs ||
                    IsXwaylandOutputName(std::string_view(output->name, static_cast<std::size_t>(output->nameLen)));
                XRRFreeOutputInfo(output);
            }
        }
        if (resources != nullptr) {
            XRRFreeScreenResources(resources);
        }
    }
    XCloseDisplay(display);
}

}  // namespace

std::optional<int> RunOnChosenBackend(const CommandChoice& choice) {
    BackendFacts facts{IsSet("WAYLAND_DISPLAY"), false, false, false, false, false};
    // Without a Wayland display the answer is X11 at once, and the bus is never touched.
    if (!facts.waylandDisplay) {
        return std::nullopt;
    }
    GDBusConnection* const bus = ConnectSessionBus();
    // With no bus the three bus facts stay false, so the X display is looked at next.
    if (bus != nullptr) {
        facts.sessionBus = true;
        facts.tethraExtension = NameHasOwner(bus, ExtensionBusName);
        facts.gnomeShell = NameHasOwner(bus, GnomeShellBusName);
    }
    if (!facts.tethraExtension && !facts.gnomeShell) {
        LookAtXDisplay(facts);
    }
    const BackendChoice chosen = ChooseBackend(facts);
    switch (chosen.backend) {
    case Backend::X11:
        // The X11 program makes no use of the bus, so the reference ends here. RunOnGnome, by
        // contrast, keeps using it until its main loop ends.
        if (bus != nullptr) {
            g_object_unref(bus);
        }
        return std::nullopt;
    case Backend::GnomeExtension:
        return RunOnGnome(bus, choice);
    default:
        PrintLine(chosen.line);
        return chosen.status;
    }
}
