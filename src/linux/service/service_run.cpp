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

struct GnomeRun {
    GDBusConnection* bus;
    GMainLoop* loop;
    ShellLayout layout;
    TrapArea area;
    std::optional<FollowedMonitor> followed;
    Display* display;  // Xwayland's, for the stop window
    RootWatch rootWatch;
    StopWindow* stop;
    std::optional<PixelRect> stopWorkArea;  // the work area the stop window was last given
    bool extensionThere;
    int status;
    guint recheck;  // the timer's source while one runs, else 0
};

void End(GnomeRun& run, int status) {
    run.status = status;
    g_main_loop_quit(run.loop);
}

gboolean RecheckStopWindow(gpointer data) {
    GnomeRun& run = *static_cast<GnomeRun*>(data);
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
void RecheckWhileManagerOwesAnswer(GnomeRun& run) {
    if (run.recheck == 0 && ManagerOwesAnswer(*run.stop)) {
        run.recheck = g_timeout_add(RecheckIntervalMs, RecheckStopWindow, &run);
    }
}

void MoveStopWindowTo(GnomeRun& run, std::optional<PixelRect> workArea) {
    run.stopWorkArea = workArea;
    MoveStopWindow(*run.stop, run.layout.primary, workArea);
    RecheckWhileManagerOwesAnswer(run);
}

// Sends the run's rectangle to the extension; when it refuses, tells why
// and ends the run. Whether the run goes on.
bool ConfineOrEnd(GnomeRun& run) {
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

// The shell's monitors anew: the stop window goes to the primary's work
// area, and a followed monitor's rectangle is sent when it has changed (or
// always, when resend: the extension has just come back).
void TakeShellLayout(GnomeRun& run, bool resend) {
    std::string error;
    if (std::optional<ShellLayout> layout = ReadShellLayout(run.bus, error)) {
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

// Whether the extension's name is another program's; if so, it is told.
bool TellNameTaken(GDBusConnection* bus) {
    if (const std::optional<std::string> holder = ExtensionNameTaken(bus, desktop->shellName)) {
        PrintLine(FillMessage(desktop->nameTakenMessage, {*holder}));
        return true;
    }
    return false;
}

void EndAsTheShellHas(GnomeRun& run) {
    // The service's going and the compositor's may both tell of one end.
    if (!g_main_loop_is_running(run.loop)) {
        return;
    }
    PrintLine(desktop->shellEndedMessage);
    End(run, RefusedStatus);
}

void OnExtensionAppeared(GDBusConnection*, const gchar*, const gchar*, gpointer data) {
    GnomeRun& run = *static_cast<GnomeRun*>(data);
    if (run.extensionThere) {
        return;
    }
    if (TellNameTaken(run.bus)) {
        End(run, RefusedStatus);
        return;
    }
    run.extensionThere = true;
    TakeShellLayout(run, true);
}

void OnExtensionVanished(GDBusConnection*, const gchar*, gpointer data) {
    GnomeRun& run = *static_cast<GnomeRun*>(data);
    if (!run.extensionThere) {
        return;
    }
    run.extensionThere = false;
    // The shell's end takes the extension's name with its own.
    if (ShellEnded(run.bus, desktop->shellName, desktop->serviceGoesFirst)) {
        EndAsTheShellHas(run);
    } else {
        PrintLine(desktop->goneMessage);
    }
}

void OnShellVanished(GDBusConnection*, const gchar*, gpointer data) {
    EndAsTheShellHas(*static_cast<GnomeRun*>(data));
}

void OnExtensionSignal(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* name, GVariant*,
                       gpointer data) {
    GnomeRun& run = *static_cast<GnomeRun*>(data);
    if (std::string_view(name) == "MonitorsChanged") {
        TakeShellLayout(run, false);
    } else if (std::string_view(name) == "Released") {
        // The key combination: as if the stop window had been closed.
        End(run, 0);
    }
}

void OnBusClosed(GDBusConnection*, gboolean, GError*, gpointer data) {
    GnomeRun& run = *static_cast<GnomeRun*>(data);
    PrintLine(SessionBusLostMessage);
    End(run, RefusedStatus);
}

// The stop window's events on Xwayland, and the root's news of its work
// area there.
void TakeXEvents(void* data) {
    GnomeRun& run = *static_cast<GnomeRun*>(data);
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
ShellLayout layoutAtStart{};

// Whether the shell has ended, within the time its end takes: Xwayland and
// the stop window go just before its name, and then the shell's end is told
// rather than theirs.
bool TellShellEnded() {
    if (!ShellEnded(bus, desktop->shellName, true)) {
        return false;
    }
    PrintLine(desktop->shellEndedMessage);
    return true;
}

}  // namespace

std::optional<int> ConnectService(Session& reached, const ServiceDesktop& through,
                                  std::string (*missingLine)(const Session& reached)) {
    desktop = &through;
    session = &reached;
    bus = reached.bus;
    display = reached.display;
    if (!reached.tethraExtension) {
        PrintLine(missingLine(reached));
        return RefusedStatus;
    }
    if (TellNameTaken(bus)) {
        return RefusedStatus;
    }
    ExplainConnectionFailuresBy(TellShellEnded);
    std::string error;
    const std::optional<ShellLayout> layout = ReadShellLayout(bus, error);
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
    GnomeRun run{bus,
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
    // Centred on the work area as the shell tells it.
    run.stopWorkArea = run.layout.workArea;
    StopWindow stop = ShowStopWindow(display, root, run.layout.primary, run.stopWorkArea);
    run.stop = &stop;

    g_signal_connect(bus, "closed", G_CALLBACK(OnBusClosed), &run);
    g_dbus_connection_signal_subscribe(bus, ExtensionBusName, ExtensionInterface, nullptr, ExtensionObjectPath, nullptr,
                                       G_DBUS_SIGNAL_FLAGS_NONE, OnExtensionSignal, &run, nullptr);
    g_bus_watch_name_on_connection(bus, ExtensionBusName, G_BUS_NAME_WATCHER_FLAGS_NONE, OnExtensionAppeared,
                                   OnExtensionVanished, &run, nullptr);
    g_bus_watch_name_on_connection(bus, desktop->shellName, G_BUS_NAME_WATCHER_FLAGS_NONE, nullptr, OnShellVanished,
                                   &run, nullptr);
    WatchXlibDisplay(display, TakeXEvents, &run);
    RecheckWhileManagerOwesAnswer(run);
    g_main_loop_run(run.loop);
    // A window that went with the shell's end (mutter destroys it as it
    // ends) is not the user's close: the extension cannot answer then.
    if (run.status == 0 && run.extensionThere && !Release(bus) && TellShellEnded()) {
        return RefusedStatus;
    }
    // The process end closes both connections, and with them the window.
    return run.status;
}
