// tethra for Linux: the Windows program's command line, rule and stop
// window, on the desktop the session offers. This file takes the command
// line's forms, each once, and leaves the desktop to its backend
// (backend.h): the X11 program (src/linux/x11/), GNOME's extension
// (src/linux/gnome/) or KWin's plugin (src/linux/kwin/).

#include <cstdio>
#include <optional>
#include <string>

#include "linux/argument_text.h"
#include "linux/backend.h"
#include "linux/backend_choice.h"
#include "linux/command_form.h"
#include "linux/gnome/gnome_run.h"
#include "linux/kwin/kwin_run.h"
#include "linux/monitor_list.h"
#include "linux/program_messages.h"
#include "linux/session.h"
#include "linux/usage_text.h"
#include "linux/x11/x11_run.h"
#include "params/command_line.h"
#include "params/process_values.h"

namespace {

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

// The backend of each choice that runs: a new desktop is one row more.
const DesktopBackend* RunningBackend(Backend backend) {
    switch (backend) {
    case Backend::X11:
        return &X11Backend;
    case Backend::Gnome:
        return &GnomeBackend;
    case Backend::KWin:
        return &KWinBackend;
    default:
        return nullptr;
    }
}

int ListMonitors(const MonitorLayout& layout) {
    for (const Monitor& monitor : layout.monitors) {
        PrintText(MonitorListLine(monitor, layout.origin) + "\n", stdout);
    }
    return 0;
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
    TrapRequest request{TrapArea{0, 0, 0, 0}, std::nullopt, choice.form == CommandForm::Rectangle};
    if (choice.form == CommandForm::Rectangle) {
        // The rectangle, read once as tethra.exe reads it; the backend is
        // given it.
        ReadTrapArea();
        request.area = SharedTrapArea;
    }

    Session session = ReadSession();
    const BackendChoice chosen = ChooseBackend(BackendFactsOf(session));
    const DesktopBackend* const backend = RunningBackend(chosen.backend);
    if (backend == nullptr) {
        PrintLine(chosen.line);
        return chosen.status;
    }
    if (const std::optional<int> status = backend->connect(session)) {
        return *status;
    }
    const MonitorLayout layout = backend->monitors();
    if (choice.form == CommandForm::ListMonitors) {
        return ListMonitors(layout);
    }
    if (choice.form == CommandForm::Monitor) {
        const Monitor* const monitor = FindMonitor(layout.monitors, choice.monitorName);
        if (monitor == nullptr) {
            PrintLine(UnknownMonitorError(choice.monitorName, layout.monitors));
            return SyntaxErrorStatus;
        }
        request.area = MonitorTrapArea(*monitor, layout.origin);
        request.monitor = choice.monitorName;
    }
    return backend->run(request);
}
