// tethra for X11: the Windows program's command line, rule and stop window
// on an X server, in one thread over one connection.

#include <cstdio>
#include <optional>
#include <string>

#include "params/command_line.h"
#include "params/process_values.h"
#include "trap/trap_pass.h"
#include "x11/argument_text.h"
#include "x11/connection.h"
#include "x11/monitor_layout.h"
#include "x11/stop_window_x11.h"
#include "x11/trap_platform.h"
#include "x11/usage_text.h"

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
    StopWindow stop = CreateStopWindow(connection.display, connection.root, layout);
    ShowStopWindow(stop);

    X11TrapPlatform platform{connection, &SharedTrapArea, layout, &stop, XEvent{}, std::nullopt, false};
    Position read{0, 0};
    while (!platform.ended) {
        RunTrapPass(SharedTrapArea, read, platform);
    }
    // The process end closes the connection, and with it the window.
    return 0;
}
