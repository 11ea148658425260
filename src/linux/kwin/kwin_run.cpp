#include "linux/kwin/kwin_run.h"

#include <optional>
#include <string>

#include "linux/program_messages.h"
#include "linux/service/service_run.h"
#include "linux/session.h"

namespace {

const ServiceDesktop KWinDesktop{
    KWinBusName, KWinBusyMessage, KWinRefusedMessage, KWinGoneMessage, KWinNameTakenMessage, KWinEndedMessage, true};

// KWin runs without the plugin: not installed, built for another KWin (which
// KWin refuses to load), or installed after KWin started.
std::string KWinMissingLine(const Session&) {
    return std::string(KWinNotLoadedMessage);
}

std::optional<int> Connect(Session& session) {
    return ConnectService(session, KWinDesktop, KWinMissingLine);
}

}  // namespace

const DesktopBackend KWinBackend{Connect, ServiceMonitors, ServiceRun};
