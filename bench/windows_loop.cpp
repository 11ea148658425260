// The least a Windows program can do to keep the pointer in, built without
// the C runtime as tethra.exe is: read the pointer, apply the project's rule,
// move it on a change, then serve the queue or Sleep(1). The benchmark's Wine
// rows are measured against this loop. It reads the rectangle with the
// project's own command-line code and has no window; only a kill ends it.

#include <windows.h>

#include "params/command_line.h"
#include "params/process_values.h"
#include "trap/confinement.h"

// The entry point the linker is given; nothing else calls it.
extern "C" [[noreturn]] void WindowsLoopStart();

extern "C" [[noreturn]] void WindowsLoopStart() {
    ArgumentText = SkipProgramName(reinterpret_cast<const char16_t*>(GetCommandLineW()));
    SharedTrapArea = TrapArea{0, 0, 0, 0};
    ReadTrapArea();
    POINT point{0, 0};
    MSG message{};
    for (;;) {
        GetCursorPos(&point);
        const Position read{point.x, point.y};
        const Position target = ConfinePoint(SharedTrapArea, read);
        if (!(target == read)) {
            SetCursorPos(target.x, target.y);
        }
        if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        } else {
            Sleep(1);
        }
    }
}
