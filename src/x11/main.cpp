// tethra for X11: the Windows program's command line, rule and stop window
// on an X server, in one thread over one connection.

#include <cstdio>
#include <optional>
#include <string>

#include "params/command_line.h"
#include "params/process_values.h"
#include "x11/argument_text.h"
#include "x11/backend_dispatch.h"
#include "x11/command_form.h"
#include "x11/connection.h"
#include "x11/desktop_properties.h"
#include "x11/desktop_scale.h"
#include "x11/key_combination.h"
#include "x11/monitor_layout.h"
#include "x11/monitor_list.h"
#include "x11/program_messages.h"
#include "x11/running_instances.h"
#include "x11/command_line_warnings.h"
#include "x11/stop_window.h"
#include "x11/trap_platform.h"
#include "x11/usage_text.h"

namespace {

constexpr int SyntaxErrorStatus = 2;

void PrintText(const std::string& text, std::FILE* stream) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

// The usage text, --help, --version and a command line written wrong end
// here, before any display is looked for.
std::optional<int> RunPrintingForm(const CommandChoice& choice) {
    switch (choice.form) {
    case CommandForm::Usage:
        PrintText(NativeUsageText(), stdout);
        return 0;
    case CommandForm::Help:
        PrintText(NativeUsageText() + HelpText(), stdout);
        return 0;
    case CommandForm::Version:
        PrintText(VersionText(TETHRA_VERSION), stdout);
        return 0;
    case CommandForm::Error:
        PrintLine(choice.errorLine);
        PrintText(NativeUsageText(), stderr);
        return SyntaxErrorStatus;
    default:
        return std::nullopt;
    }
}

int ListMonitors() {
    const ServerConnection connection = OpenConnection();
    const MonitorLayout layout = ReadMonitorLayout(connection);
    for (const Monitor& monitor : layout.monitors) {
        PrintText(MonitorListLine(monitor, layout.origin) + "\n", stdout);
    }
    return 0;
}

// --monitor NAME: the trap takes that monitor's rectangle and follows it
// through layout changes; a name no monitor has ends the run.
bool StartFollowing(X11TrapPlatform& platform, const std::string& name) {
    if (FindMonitor(platform.layout.monitors, name) == nullptr) {
        PrintLine(UnknownMonitorError(name, platform.layout.monitors));
        return false;
    }
    platform.follow = MonitorFollow{name, false};
    platform.TakeFollowedRectangle();
    return true;
}

// Warnings only: the run goes on as it would without them.
void WarnBeforeTrapping(CommandForm form, const X11TrapPlatform& platform) {
    const ServerConnection& connection = platform.connection;
    if (form == CommandForm::Rectangle) {
        for (const std::string& warning : ParameterWarnings()) {
            PrintLine(warning);
        }
    }
    // A followed monitor's rectangle too: on a desktop of one it confines
    // nothing, which is worth saying.
    for (const std::string& warning : AreaWarnings(platform.area, platform.layout.monitors, platform.layout.origin)) {
        PrintLine(warning);
    }
    for (const long pid : ClaimRunningSlot(connection.display, connection.root)) {
        PrintLine(OtherTethraWarning(pid));
    }
}

}  // namespace

int main(int argc, char** argv) {
    // ArgumentText points into this line for the rest of the run; the
    // choice of the form counts its parameters.
    static const std::u16string commandLine = WindowsCommandLine(argc, argv);
    ArgumentText = SkipProgramName(commandLine.c_str());
    const CommandChoice choice = ChooseCommandForm(argc, argv);
    if (const std::optional<int> status = RunPrintingForm(choice)) {
        return *status;
    }
    // The command line's rectangle, read once; the trap keeps its own.
    TrapArea commandArea{0, 0, 0, 0};
    if (choice.form == CommandForm::Rectangle) {
        ReadTrapArea();
        commandArea = SharedTrapArea;
    }
    // GNOME on Wayland confines through its shell; other Wayland desktops
    // cannot be confined at all.
    if (const std::optional<int> status = RunOnChosenBackend(choice)) {
        return *status;
    }
    if (choice.form == CommandForm::ListMonitors) {
        return ListMonitors();
    }

    const ServerConnection connection = OpenConnection();
    if (connection.randr) {
        WatchMonitorLayout(connection.display, connection.root);
    }
    // The one thread runs the passes and the layout's changes, so the
    // rectangle may change between two passes.
    X11TrapPlatform platform = MakeTrapPlatform(connection, ReadMonitorLayout(connection), commandArea);
    if (choice.form == CommandForm::Monitor && !StartFollowing(platform, choice.monitorName)) {
        return SyntaxErrorStatus;
    }
    platform.PlaceBarriers();
    Position read{0, 0};
    // The pointer is put back first; the font, the window and the window
    // manager's frame come between the first pass and the next.
    RunX11TrapPass(platform, read);
    WarnBeforeTrapping(choice.form, platform);
    platform.keys = GrabKeyCombination(connection.display, connection.root);
    const double dpi = DpiFromResource(ReadDesktopResource(connection.display, "Xft.dpi", "Xft.Dpi"));
    StopWindow stop = CreateStopWindow(connection.display, connection.root, platform.layout, dpi);
    ShowStopWindow(stop);
    platform.stop = &stop;
    while (!platform.ended) {
        RunX11TrapPass(platform, read);
    }
    // The process end closes the connection, and with it the window.
    return 0;
}
