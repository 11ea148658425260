/*
 * Gathers over the session bus and from the disk what is needed to tell why the extension is not
 * running. ReadGnomeExtensionFacts takes the shell's version and the disk check first, then asks
 * for the extension's own state and error. A call that fails leaves its facts at their empty
 * values instead of ending the run.
 */
#include "linux/gnome/shell_extensions.h"

#include <gio/gio.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "linux/gnome/extension_state.h"
#include "linux/session_bus/session_bus.h"

namespace {

constexpr char ShellPath[] = "/org/gnome/Shell";
constexpr char ShellExtensionsInterface[] = "org.gnome.Shell.Extensions";

std::string ShellVersion(GDBusConnection* bus) {
    const BusReply reply = CallMethod(bus, GnomeShellBusName, ShellPath, "org.freedesktop.DBus.Properties", "Get",
                                      g_variant_new("(ss)", ShellExtensionsInterface, "ShellVersion"), "(v)");
    if (reply.value == nullptr) {
        return {};
    }
    GVariant* value = nullptr;
    g_variant_get(reply.value, "(v)", &value);
    // A property can hold any type, so it is checked before it is read as a string; the text
    // belongs to value and is copied before the unref.
    std::string version = g_variant_is_of_type(value, G_VARIANT_TYPE_STRING) ? g_variant_get_string(value, nullptr)
                                                                             : "";
    g_variant_unref(value);
    g_variant_unref(reply.value);
    return version;
}

bool OnDisk() {
    for (const std::string& folder :
         ExtensionFolders(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), std::getenv("XDG_DATA_DIRS"))) {
        struct stat status {};
        // stat follows symbolic links, so a linked metadata.json counts, but a directory of that
        // name does not.
        if (stat((folder + "/metadata.json").c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
            return true;
        }
    }
    return false;
}

}  // namespace

GnomeExtensionFacts ReadGnomeExtensionFacts(GDBusConnection* bus) {
    // Version and disk check are filled in here so that the early return below still carries them.
    GnomeExtensionFacts facts{false, std::nullopt, {}, ShellVersion(bus), OnDisk()};
    const BusReply reply = CallMethod(bus, GnomeShellBusName, ShellPath, ShellExtensionsInterface, "GetExtensionInfo",
                                      g_variant_new("(s)", ExtensionUuid), "(a{sv})");
    if (reply.value == nullptr) {
        return facts;
    }
    facts.shellAnswered = true;
    GVariant* info = g_variant_get_child_value(reply.value, 0);
    gdouble state = 0;
    // An extension the shell does not know gives an empty dictionary.
    if (g_variant_lookup(info, "state", "d", &state)) {
        facts.state = static_cast<int>(state);
    }
    const gchar* error = nullptr;
    // "&s" lends a pointer into info, so the text is copied before info is released.
    if (g_variant_lookup(info, "error", "&s", &error) && error != nullptr) {
        facts.error = error;
    }
    g_variant_unref(info);
    g_variant_unref(reply.value);
    return facts;
}
