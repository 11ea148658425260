#include "linux/backend.h"

#include <string>

#include "linux/command_line_warnings.h"
#include "linux/program_messages.h"

void TellTrapWarnings(const TrapRequest& request, const MonitorLayout& layout) {
    if (request.fromParameters) {
        for (const std::string& warning : ParameterWarnings()) {
            PrintLine(warning);
        }
    }
    // A followed monitor's rectangle too: on a desktop of one it confines
    // nothing, which is worth saying.
    for (const std::string& warning : AreaWarnings(request.area, layout.monitors, layout.origin)) {
        PrintLine(warning);
    }
}
