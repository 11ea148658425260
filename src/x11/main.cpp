// tethra for X11: the Windows program's command line, rule and stop window
// on an X server, in one thread over one connection.

#include <cstdio>
#include <optional>
#include <string>

#include "argument_text.h"
#include "connection.h"
#include "desktop_properties.h"
#include "desktop_scale.h"
#include "monitor_layout.h"
#include "params/command_line.h"
#include "params/process_values.h"
#include "stop_window.h"
#include "trap/trap_pass.h"
#include "trap_platform.h"
#include "usage_text.h"

int main(int argc, char** argv) {
    // ArgumentText points into this line for the rest of the run.
    static const std::u16string commandLine = WindowsCommandLine(argc, argv);
    ArgumentText = SkipProgramName(commandLine.c_str());
    if (CountParameters() < 4) {
        const std::string usage = NativeUsageText();
        std::fwrite(usage.data(), 1, usage.size(), stdout);
        return 0;
    }
    ReadTrapArea();

    const ServerConnection connection = OpenConnection();
    if (connection.randr) {
        WatchMonitorLayout(connection.display, connection.root);
    }
    if (connection.rawMotion) {
        WatchRawMotion(connection.display, connection.root);
    }
    const MonitorLayout layout = ReadMonitorLayout(connection.display, connection.root, connection.randr);
    X11TrapPlatform platform{connection, &SharedTrapArea, layout, nullptr, XEvent{}, std::nullopt, false};
    Position read{0, 0};
    // The pointer is put back first; the font, the window and the window
    // manager's frame come between the first pass and the next.
    RunTrapPass(SharedTrapArea, read, platform);
    const double dpi = DpiFromResource(ReadDesktopResource(connection.display, "Xft.dpi", "Xft.Dpi"));
    StopWindow stop = CreateStopWindow(connection.display, connection.root, platform.layout, dpi);
    ShowStopWindow(stop);
    platform.stop = &stop;
    while (!platform.ended) {
        RunTrapPass(SharedTrapArea, read, platform);
    }
    // The process end closes the connection, and with it the window.
    return 0;
}
