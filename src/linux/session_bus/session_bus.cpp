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
    if (address != nullptr && *address != '\0') {
        return address;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') {
        return {};
    }
    const std::string socket = std::string(runtime) + "/bus";
    struct stat status {};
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
    const auto flags = static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                         G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);
    GError* error = nullptr;
    GDBusConnection* bus = g_dbus_connection_new_for_address_sync(address.c_str(), flags, nullptr, nullptr, &error);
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
    const BusReply reply = CallMethod(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                      "NameHasOwner", g_variant_new("(s)", name), "(b)");
    if (reply.value == nullptr) {
        return false;
    }
    gboolean owned = FALSE;
    g_variant_get(reply.value, "(b)", &owned);
    g_variant_unref(reply.value);
    return owned != FALSE;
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
    gchar* remote = g_dbus_error_get_remote_error(error);
    BusReply reply{nullptr, remote != nullptr ? remote : "", {}};
    g_free(remote);
    g_dbus_error_strip_remote_error(error);
    reply.message = error->message;
    g_error_free(error);
    return reply;
}
