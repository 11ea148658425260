// The process entry point. There is no C runtime: this routine is where
// Windows starts the process, so it does the start-up itself and never
// returns, ending with ExitProcess.

#include "main/entry_point_win32.h"

#include <windows.h>

#include "main/main_routine_win32.h"
#include "params/command_line.h"
#include "params/process_values.h"

namespace {

// The size of OSVERSIONINFOA, as the call checks it.
constexpr DWORD VersionInfoSize = 148;
static_assert(sizeof(OSVERSIONINFOA) == VersionInfoSize);

constexpr UINT RefusalStyle = MB_TASKMODAL | MB_SETFOREGROUND;
static_assert(RefusalStyle == 0x12000);

constexpr UINT RefusalExitCode = 255;

}  // namespace

constinit HINSTANCE ModuleHandle = nullptr;

extern "C" [[noreturn]] void TethraStart() {
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = VersionInfoSize;
    GetVersionExA(&version);
    if (version.dwPlatformId != VER_PLATFORM_WIN32_NT) {
        // A null caption: the system shows its own default one.
        MessageBoxA(nullptr, "Win98 No Support", nullptr, RefusalStyle);
        ExitProcess(RefusalExitCode);
    }

    ArgumentText = SkipProgramName(reinterpret_cast<const char16_t*>(GetCommandLineW()));
    ModuleHandle = GetModuleHandleW(nullptr);
    SharedTrapArea = TrapArea{0, 0, 0, 0};

    ExitProcess(static_cast<UINT>(MainRoutine()));
}
