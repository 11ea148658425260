/*
 * Wraps the service's bus methods and the name lookups around them as plain values for the run.
 * Confine, Release and ReadCompositorLayout go through CallService, which fixes the name, path and
 * interface; a null reply value there means the call failed, and a reply that did come is released
 * before they return. ServiceNameTaken and CompositorEnded ask who owns a name instead, and the
 * second may hold its caller up while it polls.
 */
#include "linux/service/service_calls.h"

#include <gio/gio.h>

#include <optional>
#include <string>
#include <vector>

#include "linux/session_bus/session_bus.h"

namespace {

// The compositor lets its bus connection go a few milliseconds after Xwayland
// has gone, as it ends; this is the bound for a loaded machine.
constexpr gint64 CompositorEndWaitUs = 2000000;
constexpr gulong CompositorEndPollUs = 10000;

BusReply CallService(GDBusConnection* bus, const char* method, GVariant* parameters, const char* replyType) {
    return CallMethod(bus, ServiceBusName, ServiceObjectPath, ServiceInterface, method, parameters, replyType);
}

}  // namespace

ConfineAnswer Confine(GDBusConnection* bus, const TrapArea& area) {
    const BusReply reply =
        CallService(bus, "Confine", g_variant_new("(iiii)", area.X, area.Y, area.WIDTH, area.HEIGHT), "()");
    if (reply.value != nullptr) {
        g_variant_unref(reply.value);
        return ConfineAnswer{true, std::nullopt, {}};
    }
    // A busy error whose message names no process falls through to the plain failure below, so
    // busyHolder is set only with a process in it: "process 4321" gives "4321".
    if (reply.errorName == BusyErrorName) {
        if (std::optional<std::string> holder = BusyHolder(reply.message)) {
            return ConfineAnswer{false, holder, {}};
        }
    }
    return ConfineAnswer{false, std::nullopt, reply.message};
}

bool Release(GDBusConnection* bus) {
    const BusReply reply = CallService(bus, "Release", nullptr, "()");
    if (reply.value == nullptr) {
        return false;
    }
    g_variant_unref(reply.value);
    return true;
}

std::optional<std::string> ServiceNameTaken(GDBusConnection* bus, const char* compositorName) {
    const NameOwnerAnswer service = NameOwner(bus, ServiceBusName);
    // Owners are compared by connection: when one connection holds both names, the compositor
    // itself is serving. A service name held while the compositor's has no owner counts as taken.
    if (service.owner.empty() || service.owner == NameOwner(bus, compositorName).owner) {
        return std::nullopt;
    }
    const std::string process = ProcessOfConnection(bus, service.owner);
    // The caller reads an empty optional as "not taken", so a holder whose process can't be found
    // still needs some text.
    return process.empty() ? "unknown" : process;
}

bool CompositorEnded(GDBusConnection* bus, const char* compositorName, bool wait) {
    // Without wait the deadline is already reached after the first lookup, so the name is asked
    // for once; with it, lookups go on 10 ms apart for about 2 s.
    const gint64 deadline = g_get_monotonic_time() + (wait ? CompositorEndWaitUs : 0);
    while (true) {
        const NameOwnerAnswer compositor = NameOwner(bus, compositorName);
        // A lookup that got no answer proves nothing about the owner, so it counts as "still
        // there" and is tried again until the deadline.
        if (compositor.answered && compositor.owner.empty()) {
            return true;
        }
        if (g_get_monotonic_time() >= deadline) {
            return false;
        }
        g_usleep(CompositorEndPollUs);
    }
}

std::optional<CompositorLayout> ReadCompositorLayout(GDBusConnection* bus, std::string& error) {
    const BusReply answer = CallService(bus, "GetMonitors", nullptr, "(a(siiiib)(iiii))");
    GVariant* const reply = answer.value;
    if (reply == nullptr) {
        error = answer.message;
        return std::nullopt;
    }
    GVariantIter* entries = nullptr;
    gint32 area[4] = {};
    g_variant_get(reply, "(a(siiiib)(iiii))", &entries, &area[0], &area[1], &area[2], &area[3]);
    std::vector<CompositorMonitor> monitors;
    const gchar* name = nullptr;
    gint32 x = 0;
    gint32 y = 0;
    gint32 width = 0;
    gint32 height = 0;
    gboolean primary = FALSE;
    // The & in the format lends name from the reply without a copy, so reply must outlive this
    // loop; the monitor's std::string makes the copy that the layout keeps.
    while (g_variant_iter_loop(entries, "(&siiiib)", &name, &x, &y, &width, &height, &primary)) {
        monitors.push_back(CompositorMonitor{name, x, y, width, height, primary != FALSE});
    }
    g_variant_iter_free(entries);
    CompositorLayout layout = LayoutFromCompositor(monitors, CompositorRect(area[0], area[1], area[2], area[3]));
    g_variant_unref(reply);
    return layout;
}
