/*
 * Finds the session bus's address, connects to it within a bounded time, and asks the bus itself
 * about names and their owners. ConnectSessionBus starts an asynchronous connect and makes it
 * blocking by iterating the default main context until the callback reports. NameHasOwner,
 * NameOwner and ProcessOfConnection go through CallMethod, which hands back either a value they
 * must unref or the error's name and text.
 */
#include "linux/session_bus/session_bus.h"

#include <gio/gio.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace {

// Long enough for a shell busy drawing, short enough that a hung one is
// not waited on for GIO's default of 25 s.
constexpr int CallTimeoutMs = 5000;

// GIO's own lookup would fall back to autolaunching a bus through X11.
std::string SessionBusAddress() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // A variable that is set but empty counts as unset, so the runtime folder is tried next.
    if (address != nullptr && *address != '\0') {
        return address;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') {
        return {};
    }
    const std::string socket = std::string(runtime) + "/bus";
    struct stat status {};
    // Only an existing socket counts: with XDG_RUNTIME_DIR=/run/user/1000 the result is
    // unix:path=/run/user/1000/bus, and without a socket there it is empty.
    if (stat(socket.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode)) {
        return {};
    }
    return "unix:path=" + socket;
}

// Lives on ConnectSessionBus's stack, so that function must not return before done is set: the
// callback would write into a dead frame.
struct Connecting {
    GDBusConnection* bus;
    bool done;
};

void OnConnected(GObject*, GAsyncResult* result, gpointer data) {
    Connecting& connecting = *static_cast<Connecting*>(data);
    GError* error = nullptr;
    // A cancelled connect also ends here, with an error and a null bus, so done is set on success,
    // failure and deadline alike.
    connecting.bus = g_dbus_connection_new_for_address_finish(result, &error);
    if (error != nullptr) {
        g_error_free(error);
    }
    connecting.done = true;
}

gboolean OnConnectDeadline(gpointer cancel) {
    g_cancellable_cancel(static_cast<GCancellable*>(cancel));
    // Removing the source here makes its id invalid, which is why ConnectSessionBus leaves it
    // alone once the cancellable is cancelled.
    return G_SOURCE_REMOVE;
}

}  // namespace

GDBusConnection* ConnectSessionBus(bool* silent) {
    const std::string address = SessionBusAddress();
    if (address.empty()) {
        return nullptr;
    }
    const auto flags = static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                         G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);
    // GIO's connecting waits for the bus's answers with no deadline of its
    // own: a socket that takes the connection and never answers would hold
    // tethra for ever. Nothing else runs on the main context yet.
    Connecting connecting{};
    GCancellable* const cancel = g_cancellable_new();
    g_dbus_connection_new_for_address(address.c_str(), flags, nullptr, cancel, OnConnected, &connecting);
    const guint deadline = g_timeout_add(CallTimeoutMs, OnConnectDeadline, cancel);
    // The deadline does not end this loop directly: it cancels the connect, whose callback then
    // sets done. TRUE lets each iteration sleep until a source is ready.
    while (!connecting.done) {
        g_main_context_iteration(nullptr, TRUE);
    }
    // Not cancelled means the deadline is still pending; left in place, it would later cancel an
    // object already released. If it fired but the connect still succeeded, the bus is kept and
    // silent stays untouched.
    if (!g_cancellable_is_cancelled(cancel)) {
        g_source_remove(deadline);
    } else if (connecting.bus == nullptr && silent != nullptr) {
        *silent = true;
    }
    g_object_unref(cancel);
    if (connecting.bus != nullptr) {
        // The run decides itself how to end when the bus goes.
        g_dbus_connection_set_exit_on_close(connecting.bus, FALSE);
    }
    return connecting.bus;
}

bool NameHasOwner(GDBusConnection* bus, const char* name) {
    // The call takes over the floating reference from g_variant_new, so the parameters need no
    // unref here.
    const BusReply reply = CallMethod(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                      "NameHasOwner", g_variant_new("(s)", name), "(b)");
    if (reply.value == nullptr) {
        return false;
    }
    // g_variant_get writes a gboolean, which is as wide as an int; a C++ bool would be too small
    // for it.
    gboolean owned = FALSE;
    g_variant_get(reply.value, "(b)", &owned);
    g_variant_unref(reply.value);
    return owned != FALSE;
}

NameOwnerAnswer NameOwner(GDBusConnection* bus, const char* name) {
    const BusReply reply = CallMethod(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                      "GetNameOwner", g_variant_new("(s)", name), "(s)");
    if (reply.value == nullptr) {
        // The error NameHasNoOwner is itself an answer: answered is true and owner empty. Other
        // failures, a timeout among them, leave answered false.
        return NameOwnerAnswer{reply.errorName == "org.freedesktop.DBus.Error.NameHasNoOwner", {}};
    }
    // The & in the format borrows a pointer into reply.value, so the string must be copied into
    // the answer before the unref.
    const gchar* owner = nullptr;
    g_variant_get(reply.value, "(&s)", &owner);
    NameOwnerAnswer answer{true, owner};
    g_variant_unref(reply.value);
    return answer;
}

std::string ProcessOfConnection(GDBusConnection* bus, const std::string& uniqueName) {
    const BusReply reply = CallMethod(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                      "GetConnectionUnixProcessID", g_variant_new("(s)", uniqueName.c_str()), "(u)");
    if (reply.value == nullptr) {
        return {};
    }
    guint32 pid = 0;
    g_variant_get(reply.value, "(u)", &pid);
    g_variant_unref(reply.value);
    return std::to_string(pid);
}

BusReply CallMethod(GDBusConnection* bus, const char* service, const char* path, const char* interface,
                    const char* method, GVariant* parameters, const char* replyType) {
    GError* error = nullptr;
    GVariant* value = g_dbus_connection_call_sync(bus, service, path, interface, method, parameters,
                                                  replyType != nullptr ? G_VARIANT_TYPE(replyType) : nullptr,
                                                  G_DBUS_CALL_FLAGS_NO_AUTO_START, CallTimeoutMs, nullptr, &error);
    if (value != nullptr) {
        return BusReply{value, {}, {}};
    }
    if (error == nullptr) {
        return BusReply{nullptr, {}, "no answer"};
    }
    // Null for an error raised locally, such as a timeout, which leaves errorName empty. The name
    // is read before the prefix is stripped, because GIO may have to recover it from that prefix.
    gchar* remote = g_dbus_error_get_remote_error(error);
    BusReply reply{nullptr, remote != nullptr ? remote : "", {}};
    g_free(remote);
    g_dbus_error_strip_remote_error(error);
    reply.message = error->message;
    g_error_free(error);
    return reply;
}
