#include "main/main_routine_win32.h"

#include "main/entry_point_win32.h"
#include "main/fixed_texts.h"
#include "main/usage_message_win32.h"
#include "params/command_line.h"
#include "trap/trap_worker_win32.h"
#include "ui/stop_window_win32.h"

namespace {

constexpr std::uint32_t WorkerStackSize = 1048576;

}  // namespace

std::int32_t MainRoutine() {
    const std::int32_t result = 0;
    if (CountParameters() < 4) {
        ShowUsageMessage();
        return result;
    }
    ReadTrapArea();
    // The handle is held, never closed or waited on: the process end ends
    // the worker, and nothing tells it to stop.
    const HANDLE worker = StartTrapWorker(nullptr, WorkerStackSize);
    static_cast<void>(worker);
    // No outcome is tested: without a window the loop returns at once, and
    // without a worker the window is still shown.
    HWND window = CreateStopWindow(ModuleHandle, TitleText);
    AddStopLabel(window);
    RunStopWindow(window);
    return result;
}
