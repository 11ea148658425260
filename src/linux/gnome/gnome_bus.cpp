/*
 * Wraps the extension's three bus methods, each sent through CallExtension to the same name, path
 * and interface. A reply with a value is a success, and the value is this code's to unref, even
 * the empty "()"; without one, the error name and message tell what went wrong.
 */
#include "linux/gnome/gnome_bus.h"

#include <gio/gio.h>

#include <optional>
#include <string>
#include <vector>

#include "linux/session_bus/session_bus.h"

namespace {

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
        // When no holder can be read from the message, the busy error falls through and is told by
        // its message like any other failure.
        if (std::optional<std::string> holder = BusyHolder(reply.message)) {
            return ConfineAnswer{false, holder, {}};
        }
    }
    return ConfineAnswer{false, std::nullopt, reply.message};
}

void Release(GDBusConnection* bus) {
    // A failed release is dropped without a word to the caller.
    const BusReply reply = CallExtension(bus, "Release", nullptr, "()");
    if (reply.value != nullptr) {
        g_variant_unref(reply.value);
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
    // The format must match the reply type asked for above. It allocates the iterator, which is
    // freed separately below.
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
    // Released only after LayoutFromShell is done, because "&s" lends names that point into the
    // reply.
    g_variant_unref(reply);
    return layout;
}
