/*
 * Reaches the session bus and calls the shell extension over it, with every call blocking for at
 * most CallTimeoutMs. ConnectSessionBus comes first, as the other functions need its connection.
 * Confine, Release and ReadShellLayout go through CallExtension, and where a failure is reported
 * its GError ends in TakeMessage, which turns it into text and frees it.
 */
#include "linux/session_bus/gnome_bus.h"

#include <gio/gio.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Long enough for a shell busy drawing, short enough that a hung one is
// not waited on for GIO's default of 25 s.
constexpr int CallTimeoutMs = 5000;

// Takes ownership of error: the caller must not touch it afterwards. A null one still gives a text
// to show.
std::string TakeMessage(GError* error) {
    if (error == nullptr) {
        return "no answer";
    }
    // GIO puts the D-Bus error's name before a remote message; with that gone the text starts with
    // the service's own words, which BusyHolder relies on, as it looks for its prefix at the very
    // start.
    g_dbus_error_strip_remote_error(error);
    std::string message = error->message;
    g_error_free(error);
    return message;
}

// A reply of another type than replyType comes back from GIO as an error, so callers can unpack
// what they get without checking it. The parameters may be a fresh floating variant, which the
// call consumes. The flag keeps the bus from launching a program to own the name.
GVariant* CallExtension(GDBusConnection* bus, const char* method, GVariant* parameters, const char* replyType,
                        GError** error) {
    return g_dbus_connection_call_sync(bus, ExtensionBusName, ExtensionObjectPath, ExtensionInterface, method,
                                       parameters, replyType != nullptr ? G_VARIANT_TYPE(replyType) : nullptr,
                                       G_DBUS_CALL_FLAGS_NO_AUTO_START, CallTimeoutMs, nullptr, error);
}

// GIO's own lookup would fall back to autolaunching a bus through X11.
std::string SessionBusAddress() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // A variable that is set but empty is treated like an unset one, here and for the runtime
    // directory below.
    if (address != nullptr && *address != '\0') {
        return address;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') {
        return {};
    }
    const std::string socket = std::string(runtime) + "/bus";
    struct stat status {};
    // The path must exist and be a socket; otherwise the empty result tells ConnectSessionBus that
    // there is no bus to try.
    if (stat(socket.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode)) {
        return {};
    }
    return "unix:path=" + socket;
}

}  // namespace

GDBusConnection* ConnectSessionBus() {
    const std::string address = SessionBusAddress();
    if (address.empty()) {
        return nullptr;
    }
    // Connecting by address leaves to the caller what GIO's shared bus connection sets up itself:
    // authenticating as the client, and greeting the message bus to be given a unique name.
    const auto flags = static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                         G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);
    GError* error = nullptr;
    GDBusConnection* bus = g_dbus_connection_new_for_address_sync(address.c_str(), flags, nullptr, nullptr, &error);
    // The reason is dropped; the caller learns of the failure only from the null pointer.
    if (error != nullptr) {
        g_error_free(error);
    }
    if (bus != nullptr) {
        // The run decides itself how to end when the bus goes.
        g_dbus_connection_set_exit_on_close(bus, FALSE);
    }
    return bus;
}

bool NameHasOwner(GDBusConnection* bus, const char* name) {
    GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", "NameHasOwner", g_variant_new("(s)", name),
                                                  G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, CallTimeoutMs, nullptr,
                                                  nullptr);
    // A failed or timed-out call gives the same false as a name without an owner, so false alone
    // does not prove that the name is free.
    if (reply == nullptr) {
        return false;
    }
    gboolean owned = FALSE;
    g_variant_get(reply, "(b)", &owned);
    g_variant_unref(reply);
    return owned != FALSE;
}

ConfineAnswer Confine(GDBusConnection* bus, const TrapArea& area) {
    GError* error = nullptr;
    GVariant* reply =
        CallExtension(bus, "Confine", g_variant_new("(iiii)", area.X, area.Y, area.WIDTH, area.HEIGHT), "()", &error);
    if (reply != nullptr) {
        g_variant_unref(reply);
        return ConfineAnswer{true, std::nullopt, {}};
    }
    // The error's name has to be read before TakeMessage frees the error. It is null for failures
    // that did not come from the other side, such as a timeout, and these are then never taken for
    // busy.
    gchar* remote = error != nullptr ? g_dbus_error_get_remote_error(error) : nullptr;
    const bool busy = remote != nullptr && std::string(remote) == BusyErrorName;
    g_free(remote);
    std::string message = TakeMessage(error);
    if (busy) {
        // A busy error without a readable process is reported as an ordinary failure, with its
        // message.
        if (std::optional<std::string> holder = BusyHolder(message)) {
            return ConfineAnswer{false, holder, {}};
        }
    }
    return ConfineAnswer{false, std::nullopt, message};
}

void Release(GDBusConnection* bus) {
    // No error is asked for, so a failed release passes unnoticed; the call still waits for the
    // answer or the timeout.
    GVariant* reply = CallExtension(bus, "Release", nullptr, "()", nullptr);
    if (reply != nullptr) {
        g_variant_unref(reply);
    }
}

// On failure error gets the message and the result is empty; on success error is left as it was.
std::optional<ShellLayout> ReadShellLayout(GDBusConnection* bus, std::string& error) {
    GError* failure = nullptr;
    GVariant* reply = CallExtension(bus, "GetMonitors", nullptr, "(a(siiiib)(iiii))", &failure);
    if (reply == nullptr) {
        error = TakeMessage(failure);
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
    // Each turn overwrites the variables, and name points into reply, so the monitor has to be
    // stored within the turn and reply released only after the loop.
    while (g_variant_iter_loop(entries, "(&siiiib)", &name, &x, &y, &width, &height, &primary)) {
        monitors.push_back(ShellMonitor{name, x, y, width, height, primary != FALSE});
    }
    g_variant_iter_free(entries);
    ShellLayout layout = LayoutFromShell(monitors, ShellRect(area[0], area[1], area[2], area[3]));
    g_variant_unref(reply);
    return layout;
}
