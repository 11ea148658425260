/*
 * Ties GNOME to the shared service code: Connect gives ConnectService the shell's bus name, its
 * messages and the function that words a missing extension, while monitors and run are the
 * service's own.
 */
#include "linux/gnome/gnome_run.h"

#include <optional>
#include <string>

#include "linux/gnome/extension_state.h"
#include "linux/gnome/shell_extensions.h"
#include "linux/program_messages.h"
#include "linux/service/service_run.h"
#include "linux/session.h"

namespace {

const ServiceDesktop GnomeDesktop{GnomeShellBusName,
                                  GnomeBusyMessage,
                                  GnomeFailedMessage,
                                  GnomeGoneMessage,
                                  GnomeNameTakenMessage,
                                  GnomeShellEndedMessage,
                                  false};

// GNOME Shell runs without the extension: why, as the shell tells it.
std::string GnomeMissingLine(const Session& reached) {
    // Reads the facts afresh at each call, over the session's own bus connection.
    return GnomeExtensionLine(ReadGnomeExtensionFacts(reached.bus));
}

std::optional<int> Connect(Session& reached) {
    return ConnectService(reached, GnomeDesktop, GnomeMissingLine);
}

}  // namespace

const DesktopBackend GnomeBackend{Connect, ServiceMonitors, ServiceRun};
