#include "x11/gnome_run.h"

#include <X11/Xlib.h>
#include <gio/gio.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "params/command_line.h"
#include "params/process_values.h"
#include "x11/connection.h"
#include "x11/desktop_properties.h"
#include "x11/display_decision.h"
#include "x11/desktop_scale.h"
#include "x11/gnome_bus.h"
#include "x11/gnome_replies.h"
#include "x11/monitor_layout.h"
#include "x11/monitor_list.h"
#include "x11/program_messages.h"
#include "x11/command_line_warnings.h"
#include "x11/stop_window.h"

namespace {

constexpr int RefusedStatus = 1;
constexpr int SyntaxErrorStatus = 2;
// While a move of the stop window goes unanswered, it is measured again this
// often, as on X11, where the trap's pass comes at least this often at rest;
// otherwise nothing wakes the run but an event.
constexpr guint TendIntervalMs = 50;

bool SameArea(const TrapArea& a, const TrapArea& b) {
    return a.X == b.X && a.Y == b.Y && a.WIDTH == b.WIDTH && a.HEIGHT == b.HEIGHT;
}

MonitorLayout StopWindowLayout(const ShellLayout& shell) {
    return MonitorLayout{shell.origin, shell.primary, shell.monitors};
}

struct GnomeRun {
    GDBusConnection* bus;
    GMainLoop* loop;
    ShellLayout layout;
    TrapArea area;
    std::optional<MonitorFollow> follow;
    StopWindow* stop;
    bool extensionThere;
    int status;
    guint tend;  // the timer's source while one runs, else 0
};

void End(GnomeRun& run, int status) {
    run.status = status;
    g_main_loop_quit(run.loop);
}

bool MoveUnanswered(const StopWindow& stop) {
    return stop.placement.active && stop.placement.awaiting;
}

gboolean Tend(gpointer data) {
    GnomeRun& run = *static_cast<GnomeRun*>(data);
    TendStopWindow(*run.stop);
    if (WindowLost()) {
        End(run, 0);
    }
    if (MoveUnanswered(*run.stop)) {
        return G_SOURCE_CONTINUE;
    }
    run.tend = 0;
    return G_SOURCE_REMOVE;
}

// After anything that may have moved the stop window.
void TendWhileUnanswered(GnomeRun& run) {
    if (run.tend == 0 && MoveUnanswered(*run.stop)) {
        run.tend = g_timeout_add(TendIntervalMs, Tend, &run);
    }
}

// The answer to a Confine decides whether the run goes on.
bool Confined(GnomeRun& run, const ConfineAnswer& answer) {
    if (answer.confined) {
        return true;
    }
    if (answer.busyHolder) {
        PrintLine(FillLine(GnomeBusyLine, {*answer.busyHolder}));
    } else {
        PrintLine(FillLine(GnomeFailedLine, {answer.error}));
    }
    End(run, RefusedStatus);
    return false;
}

// The shell's monitors anew: the stop window goes to the primary's work
// area, and a followed monitor's rectangle is sent when it has changed (or
// always, when resend: the extension has just come back).
void TakeMonitors(GnomeRun& run, bool resend) {
    std::string error;
    if (std::optional<ShellLayout> layout = ReadShellLayout(run.bus, error)) {
        run.layout = *layout;
    }
    if (run.follow) {
        const TrapArea before = run.area;
        if (const std::optional<std::string> warning =
                FollowMonitor(*run.follow, run.layout.monitors, run.layout.origin, run.area)) {
            PrintLine(*warning);
        }
        resend = resend || !SameArea(before, run.area);
    }
    if (resend && !Confined(run, Confine(run.bus, run.area))) {
        return;
    }
    if (run.stop != nullptr) {
        run.stop->workArea = run.layout.workArea;
        FollowMonitorLayout(*run.stop, StopWindowLayout(run.layout));
        TendWhileUnanswered(run);
    }
}

void OnExtensionAppeared(GDBusConnection*, const gchar*, const gchar*, gpointer data) {
    GnomeRun& run = *static_cast<GnomeRun*>(data);
    if (!run.extensionThere) {
        run.extensionThere = true;
        TakeMonitors(run, true);
    }
}

void OnExtensionVanished(GDBusConnection*, const gchar*, gpointer data) {
    GnomeRun& run = *static_cast<GnomeRun*>(data);
    if (run.extensionThere) {
        run.extensionThere = false;
        PrintLine(GnomeGoneLine);
    }
}

void OnExtensionSignal(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* name, GVariant*,
                       gpointer data) {
    GnomeRun& run = *static_cast<GnomeRun*>(data);
    if (std::string_view(name) == "MonitorsChanged") {
        TakeMonitors(run, false);
    } else if (std::string_view(name) == "Released") {
        // The key combination: as if the stop window had been closed.
        End(run, 0);
    }
}

void OnBusClosed(GDBusConnection*, gboolean, GError*, gpointer data) {
    GnomeRun& run = *static_cast<GnomeRun*>(data);
    PrintLine(SessionBusLostLine);
    End(run, RefusedStatus);
}

// The stop window's connection to Xwayland: its events come through a
// source of the main loop that also takes what Xlib has already queued.
struct XSource {
    GSource source;
    Display* display;
    GPollFD socket;
    GnomeRun* run;
};

gboolean PrepareX(GSource* source, gint* timeout) {
    Display* display = reinterpret_cast<XSource*>(source)->display;
    *timeout = -1;
    XFlush(display);
    return XEventsQueued(display, QueuedAlready) > 0 ? TRUE : FALSE;
}

gboolean CheckX(GSource* source) {
    const XSource& x = *reinterpret_cast<XSource*>(source);
    return (x.socket.revents & G_IO_IN) != 0 || XEventsQueued(x.display, QueuedAlready) > 0 ? TRUE : FALSE;
}

gboolean DispatchX(GSource* source, GSourceFunc, gpointer) {
    XSource& x = *reinterpret_cast<XSource*>(source);
    GnomeRun& run = *x.run;
    while (XPending(x.display) > 0) {
        XEvent event{};
        XNextEvent(x.display, &event);
        if (HandleStopWindowEvent(*run.stop, event) || WindowLost()) {
            End(run, 0);
        }
    }
    TendWhileUnanswered(run);
    return G_SOURCE_CONTINUE;
}

GSourceFuncs xSourceFuncs = {PrepareX, CheckX, DispatchX, nullptr, nullptr, nullptr};

void WatchX(GnomeRun& run, Display* display) {
    GSource* source = g_source_new(&xSourceFuncs, sizeof(XSource));
    XSource& x = *reinterpret_cast<XSource*>(source);
    x.display = display;
    x.run = &run;
    x.socket = GPollFD{ConnectionNumber(display), G_IO_IN, 0};
    g_source_add_poll(source, &x.socket);
    g_source_attach(source, nullptr);
}

// Xwayland, for the stop window alone; no X line of the X11 program's start
// applies here but the display's own.
Display* OpenStopWindowDisplay() {
    const char* name = std::getenv("DISPLAY");
    std::string said;
    Display* display = name != nullptr && *name != '\0' ? OpenDisplay(nullptr, said) : nullptr;
    if (display == nullptr) {
        if (name == nullptr || *name == '\0') {
            PrintLine(NoDisplayLine);
        } else {
            PrintLine(CannotOpenDisplayLine(name, said, false));
        }
        return nullptr;
    }
    ReportConnectionFailures();
    return display;
}

void WarnOfRectangle(const TrapArea& area, const ShellLayout& layout) {
    for (const std::string& warning : ParameterWarnings()) {
        PrintLine(warning);
    }
    for (const std::string& warning : AreaWarnings(area, layout.monitors, layout.origin)) {
        PrintLine(warning);
    }
}

int ListMonitors(const ShellLayout& layout) {
    for (const Monitor& monitor : layout.monitors) {
        const std::string line = MonitorListLine(monitor, layout.origin) + "\n";
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
    return 0;
}

}  // namespace

int RunOnGnome(GDBusConnection* bus, const CommandChoice& choice) {
    std::string error;
    const std::optional<ShellLayout> layout = ReadShellLayout(bus, error);
    if (!layout) {
        PrintLine(FillLine(GnomeFailedLine, {error}));
        return RefusedStatus;
    }
    if (choice.form == CommandForm::ListMonitors) {
        return ListMonitors(*layout);
    }
    GnomeRun run{bus, g_main_loop_new(nullptr, FALSE), *layout, SharedTrapArea, std::nullopt, nullptr, true, 0, 0};
    if (choice.form == CommandForm::Monitor) {
        const Monitor* const monitor = FindMonitor(layout->monitors, choice.monitorName);
        if (monitor == nullptr) {
            PrintLine(UnknownMonitorError(choice.monitorName, layout->monitors));
            return SyntaxErrorStatus;
        }
        run.follow = MonitorFollow{choice.monitorName, false};
        run.area = MonitorTrapArea(*monitor, layout->origin);
    }
    // The pointer is kept in first; the window comes after.
    if (!Confined(run, Confine(bus, run.area))) {
        return run.status;
    }
    if (choice.form == CommandForm::Rectangle) {
        WarnOfRectangle(run.area, run.layout);
    }
    Display* const display = OpenStopWindowDisplay();
    if (display == nullptr) {
        Release(bus);
        return RefusedStatus;
    }
    const Window root = DefaultRootWindow(display);
    const double dpi = DpiFromResource(ReadDesktopResource(display, "Xft.dpi", "Xft.Dpi"));
    StopWindow stop = CreateStopWindow(display, root, StopWindowLayout(run.layout), dpi);
    WatchForLostWindow(stop.window);
    run.stop = &stop;
    // Centred on the work area as the shell tells it.
    stop.workArea = run.layout.workArea;
    FollowMonitorLayout(stop, StopWindowLayout(run.layout));
    ShowStopWindow(stop);

    g_signal_connect(bus, "closed", G_CALLBACK(OnBusClosed), &run);
    g_dbus_connection_signal_subscribe(bus, ExtensionBusName, ExtensionInterface, nullptr, ExtensionObjectPath, nullptr,
                                       G_DBUS_SIGNAL_FLAGS_NONE, OnExtensionSignal, &run, nullptr);
    g_bus_watch_name_on_connection(bus, ExtensionBusName, G_BUS_NAME_WATCHER_FLAGS_NONE, OnExtensionAppeared,
                                   OnExtensionVanished, &run, nullptr);
    WatchX(run, display);
    TendWhileUnanswered(run);
    g_main_loop_run(run.loop);
    if (run.status == 0 && run.extensionThere) {
        Release(bus);
    }
    // The process end closes both connections, and with them the window.
    return run.status;
}
