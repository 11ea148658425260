#include "linux/service/service_run.h"

#include <X11/Xlib.h>
#include <gio/gio.h>

#include <optional>
#include <string>
#include <string_view>

#include "geometry.h"
#include "linux/service/service_calls.h"
#include "linux/service/service_replies.h"
#include "linux/service/xlib_source.h"
#include "linux/monitor_list.h"
#include "linux/program_messages.h"
#include "linux/session.h"
#include "linux/x11/connection.h"
#include "linux/x11/desktop_properties.h"
#include "linux/x11/root_events.h"
#include "linux/x11/stop_window.h"

namespace {

// While the window manager owes the stop window an answer, the window is
// measured again this often, as on X11, where the trap's pass comes at least
// this often at rest; otherwise nothing wakes the run but an event.
constexpr guint RecheckIntervalMs = 50;

bool SameArea(const TrapArea& a, const TrapArea& b) {
    return a.X == b.X && a.Y == b.Y && a.WIDTH == b.WIDTH && a.HEIGHT == b.HEIGHT;
}

// The compositor the run goes through (ConnectService).
const ServiceDesktop* desktop = nullptr;

struct ServiceRunState {
    GDBusConnection* bus;
    GMainLoop* loop;
    CompositorLayout layout;
    TrapArea area;
    std::optional<FollowedMonitor> followed;
    Display* display;  // Xwayland's, for the stop window
    RootWatch rootWatch;
    StopWindow* stop;
    std::optional<PixelRect> stopWorkArea;  // the work area the stop window was last given
    bool serviceThere;
    int status;
    guint recheck;  // the timer's source while one runs, else 0
};

void End(ServiceRunState& run, int status) {
    run.status = status;
    g_main_loop_quit(run.loop);
}

gboolean RecheckStopWindow(gpointer data) {
    ServiceRunState& run = *static_cast<ServiceRunState*>(data);
    CheckStopWindow(*run.stop);
    if (WindowLost()) {
        End(run, 0);
    }
    if (ManagerOwesAnswer(*run.stop)) {
        return G_SOURCE_CONTINUE;
    }
    run.recheck = 0;
    return G_SOURCE_REMOVE;
}

// After anything that may have moved the stop window.
void RecheckWhileManagerOwesAnswer(ServiceRunState& run) {
    if (run.recheck == 0 && ManagerOwesAnswer(*run.stop)) {
        run.recheck = g_timeout_add(RecheckIntervalMs, RecheckStopWindow, &run);
    }
}

void MoveStopWindowTo(ServiceRunState& run, std::optional<PixelRect> workArea) {
    run.stopWorkArea = workArea;
    MoveStopWindow(*run.stop, run.layout.primary, workArea);
    RecheckWhileManagerOwesAnswer(run);
}

// Sends the run's rectangle to the service; when it refuses, tells why
// and ends the run. Whether the run goes on.
bool ConfineOrEnd(ServiceRunState& run) {
    const ConfineAnswer answer = Confine(run.bus, run.area);
    if (answer.confined) {
        return true;
    }
    if (answer.busyHolder) {
        PrintLine(FillMessage(desktop->busyMessage, {*answer.busyHolder}));
    } else {
        PrintLine(FillMessage(desktop->failedMessage, {answer.error}));
    }
    End(run, RefusedStatus);
    return false;
}

// The compositor's monitors anew: the stop window goes to the primary's work
// area, and a followed monitor's rectangle is sent when it has changed (or
// always, when resend: the service has just come back).
void TakeCompositorLayout(ServiceRunState& run, bool resend) {
    std::string error;
    if (std::optional<CompositorLayout> layout = ReadCompositorLayout(run.bus, error)) {
        run.layout = *layout;
    }
    if (run.followed) {
        const TrapArea before = run.area;
        if (const std::optional<std::string> warning =
                UpdateFollowedArea(*run.followed, run.layout.monitors, run.layout.origin, run.area)) {
            PrintLine(*warning);
        }
        resend = resend || !SameArea(before, run.area);
    }
    if (resend && !ConfineOrEnd(run)) {
        return;
    }
    if (run.stop != nullptr) {
        MoveStopWindowTo(run, run.layout.workArea);
    }
}

// Whether the service's name is another program's; if so, it is told.
bool TellNameTaken(GDBusConnection* bus) {
    if (const std::optional<std::string> holder = ServiceNameTaken(bus, desktop->compositorName)) {
        PrintLine(FillMessage(desktop->nameTakenMessage, {*holder}));
        return true;
    }
    return false;
}

void EndAsTheCompositorHas(ServiceRunState& run) {
    // The service's going and the compositor's may both tell of one end.
    if (!g_main_loop_is_running(run.loop)) {
        return;
    }
    PrintLine(desktop->compositorEndedMessage);
    End(run, RefusedStatus);
}

void OnServiceAppeared(GDBusConnection*, const gchar*, const gchar*, gpointer data) {
    ServiceRunState& run = *static_cast<ServiceRunState*>(data);
    if (run.serviceThere) {
        return;
    }
    if (TellNameTaken(run.bus)) {
        End(run, RefusedStatus);
        return;
    }
    run.serviceThere = true;
    TakeCompositorLayout(run, true);
}

void OnServiceVanished(GDBusConnection*, const gchar*, gpointer data) {
    ServiceRunState& run = *static_cast<ServiceRunState*>(data);
    if (!run.serviceThere) {
        return;
    }
    run.serviceThere = false;
    // The compositor's end takes the service's name with its own.
    if (CompositorEnded(run.bus, desktop->compositorName, desktop->serviceGoesFirst)) {
        EndAsTheCompositorHas(run);
    } else {
        PrintLine(desktop->goneMessage);
    }
}

void OnCompositorVanished(GDBusConnection*, const gchar*, gpointer data) {
    EndAsTheCompositorHas(*static_cast<ServiceRunState*>(data));
}

void OnServiceSignal(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* name, GVariant*,
                     gpointer data) {
    ServiceRunState& run = *static_cast<ServiceRunState*>(data);
    if (std::string_view(name) == "MonitorsChanged") {
        TakeCompositorLayout(run, false);
    } else if (std::string_view(name) == "Released") {
        // The key combination: as if the stop window had been closed.
        End(run, 0);
    }
}

void OnBusClosed(GDBusConnection*, gboolean, GError*, gpointer data) {
    ServiceRunState& run = *static_cast<ServiceRunState*>(data);
    PrintLine(SessionBusLostMessage);
    End(run, RefusedStatus);
}

// The stop window's events on Xwayland, and the root's news of its work
// area there.
void TakeXEvents(void* data) {
    ServiceRunState& run = *static_cast<ServiceRunState*>(data);
    while (XPending(run.display) > 0) {
        XEvent event{};
        XNextEvent(run.display, &event);
        if (RootChangeOf(run.rootWatch, event) == RootChange::WorkArea) {
            const std::optional<PixelRect> workArea = ReadWorkArea(run.display, run.rootWatch.root);
            if (workArea != run.stopWorkArea) {
                MoveStopWindowTo(run, workArea);
            }
        } else if (HandleStopWindowEvent(*run.stop, event) || WindowLost()) {
            End(run, 0);
        }
    }
    RecheckWhileManagerOwesAnswer(run);
}

// The backend's session, from its connect on.
const Session* session = nullptr;
GDBusConnection* bus = nullptr;
Display* display = nullptr;
CompositorLayout layoutAtStart{};

// Whether the compositor has ended, within the time its end takes: Xwayland and
// the stop window go just before its name, and then the compositor's end is told
// rather than theirs.
bool TellCompositorEnded() {
    if (!CompositorEnded(bus, desktop->compositorName, true)) {
        return false;
    }
    PrintLine(desktop->compositorEndedMessage);
    return true;
}

}  // namespace

std::optional<int> ConnectService(Session& reached, const ServiceDesktop& through,
                                  std::string (*missingLine)(const Session& reached)) {
    desktop = &through;
    session = &reached;
    bus = reached.bus;
    display = reached.display;
    if (!reached.tethraService) {
        PrintLine(missingLine(reached));
        return RefusedStatus;
    }
    if (TellNameTaken(bus)) {
        return RefusedStatus;
    }
    ExplainConnectionFailuresBy(TellCompositorEnded);
    std::string error;
    const std::optional<CompositorLayout> layout = ReadCompositorLayout(bus, error);
    if (!layout) {
        PrintLine(FillMessage(desktop->failedMessage, {error}));
        return RefusedStatus;
    }
    layoutAtStart = *layout;
    return std::nullopt;
}

MonitorLayout ServiceMonitors() {
    return MonitorLayout{layoutAtStart.origin, layoutAtStart.primary, layoutAtStart.monitors};
}

int ServiceRun(const TrapRequest& request) {
    ServiceRunState run{bus,
                        g_main_loop_new(nullptr, FALSE),
                        layoutAtStart,
                        request.area,
                        std::nullopt,
                        display,
                        RootWatch{},
                        nullptr,
                        std::nullopt,
                        true,
                        0,
                        0};
    if (request.monitor) {
        run.followed = FollowedMonitor{*request.monitor, false};
    }
    // The pointer is kept in first; the window comes after.
    if (!ConfineOrEnd(run)) {
        return run.status;
    }
    TellTrapWarnings(request, ServiceMonitors());
    // Xwayland, for the stop window alone: no line of the X11 program's
    // start applies here but the display's own.
    if (display == nullptr) {
        TellNoDisplay(*session, false);
        Release(bus);
        return RefusedStatus;
    }
    const Window root = DefaultRootWindow(display);
    run.rootWatch = WatchRoot(display, root, false, 0);
    // Centred on the work area as the compositor tells it.
    run.stopWorkArea = run.layout.workArea;
    StopWindow stop = ShowStopWindow(display, root, run.layout.primary, run.stopWorkArea);
    run.stop = &stop;

    g_signal_connect(bus, "closed", G_CALLBACK(OnBusClosed), &run);
    g_dbus_connection_signal_subscribe(bus, ServiceBusName, ServiceInterface, nullptr, ServiceObjectPath, nullptr,
                                       G_DBUS_SIGNAL_FLAGS_NONE, OnServiceSignal, &run, nullptr);
    g_bus_watch_name_on_connection(bus, ServiceBusName, G_BUS_NAME_WATCHER_FLAGS_NONE, OnServiceAppeared,
                                   OnServiceVanished, &run, nullptr);
    g_bus_watch_name_on_connection(bus, desktop->compositorName, G_BUS_NAME_WATCHER_FLAGS_NONE, nullptr,
                                   OnCompositorVanished, &run, nullptr);
    WatchXlibDisplay(display, TakeXEvents, &run);
    RecheckWhileManagerOwesAnswer(run);
    g_main_loop_run(run.loop);
    // A window that went with the compositor's end (mutter destroys it as it
    // ends) is not the user's close: the service cannot answer then.
    if (run.status == 0 && run.serviceThere && !Release(bus) && TellCompositorEnded()) {
        return RefusedStatus;
    }
    // The process end closes both connections, and with them the window.
    return run.status;
}
