#include "linux/service/service_calls.h"

#include <gio/gio.h>

#include <optional>
#include <string>
#include <vector>

#include "linux/session_bus/session_bus.h"

namespace {

// The shell lets its bus connection go a few milliseconds after Xwayland
// has gone, as it ends; this is the bound for a loaded machine.
constexpr gint64 ShellEndWaitUs = 2000000;
constexpr gulong ShellEndPollUs = 10000;

BusReply CallExtension(GDBusConnection* bus, const char* method, GVariant* parameters, const char* replyType) {
    return CallMethod(bus, ExtensionBusName, ExtensionObjectPath, ExtensionInterface, method, parameters, replyType);
}

}  // namespace

ConfineAnswer Confine(GDBusConnection* bus, const TrapArea& area) {
    const BusReply reply =
        CallExtension(bus, "Confine", g_variant_new("(iiii)", area.X, area.Y, area.WIDTH, area.HEIGHT), "()");
    if (reply.value != nullptr) {
        g_variant_unref(reply.value);
        return ConfineAnswer{true, std::nullopt, {}};
    }
    if (reply.errorName == BusyErrorName) {
        if (std::optional<std::string> holder = BusyHolder(reply.message)) {
            return ConfineAnswer{false, holder, {}};
        }
    }
    return ConfineAnswer{false, std::nullopt, reply.message};
}

bool Release(GDBusConnection* bus) {
    const BusReply reply = CallExtension(bus, "Release", nullptr, "()");
    if (reply.value == nullptr) {
        return false;
    }
    g_variant_unref(reply.value);
    return true;
}

std::optional<std::string> ExtensionNameTaken(GDBusConnection* bus, const char* shellName) {
    const NameOwnerAnswer extension = NameOwner(bus, ExtensionBusName);
    if (extension.owner.empty() || extension.owner == NameOwner(bus, shellName).owner) {
        return std::nullopt;
    }
    const std::string process = ProcessOfConnection(bus, extension.owner);
    return process.empty() ? "unknown" : process;
}

bool ShellEnded(GDBusConnection* bus, const char* shellName, bool wait) {
    const gint64 deadline = g_get_monotonic_time() + (wait ? ShellEndWaitUs : 0);
    while (true) {
        const NameOwnerAnswer shell = NameOwner(bus, shellName);
        if (shell.answered && shell.owner.empty()) {
            return true;
        }
        if (g_get_monotonic_time() >= deadline) {
            return false;
        }
        g_usleep(ShellEndPollUs);
    }
}

std::optional<ShellLayout> ReadShellLayout(GDBusConnection* bus, std::string& error) {
    const BusReply answer = CallExtension(bus, "GetMonitors", nullptr, "(a(siiiib)(iiii))");
    GVariant* const reply = answer.value;
    if (reply == nullptr) {
        error = answer.message;
        return std::nullopt;
    }
    GVariantIter* entries = nullptr;
    gint32 area[4] = {};
    g_variant_get(reply, "(a(siiiib)(iiii))", &entries, &area[0], &area[1], &area[2], &area[3]);
    std::vector<ShellMonitor> monitors;
    const gchar* name = nullptr;
    gint32 x = 0;
    gint32 y = 0;
    gint32 width = 0;
    gint32 height = 0;
    gboolean primary = FALSE;
    while (g_variant_iter_loop(entries, "(&siiiib)", &name, &x, &y, &width, &height, &primary)) {
        monitors.push_back(ShellMonitor{name, x, y, width, height, primary != FALSE});
    }
    g_variant_iter_free(entries);
    ShellLayout layout = LayoutFromShell(monitors, ShellRect(area[0], area[1], area[2], area[3]));
    g_variant_unref(reply);
    return layout;
}
