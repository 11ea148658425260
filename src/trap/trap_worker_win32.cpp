#include "trap/trap_worker_win32.h"

#include "geometry.h"
#include "params/process_values.h"
#include "trap/stack_size.h"
#include "trap/trap_pass.h"

namespace {

// The live pointer and the worker thread's own queue.
struct Win32TrapPlatform {
    MSG message;

    void ReadPointer(Position& p) {
        POINT point{p.x, p.y};
        // A failed read keeps the previous reading instead of whatever the
        // call may have left behind.
        if (GetCursorPos(&point)) {
            p = Position{point.x, point.y};
        }
    }
    void MovePointer(Position q) { SetCursorPos(q.x, q.y); }
    bool TakeMessage() { return PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE; }
    void HandleMessage() {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    void Pause() { Sleep(1); }
};

// The worker thread: keeps the pointer inside SharedTrapArea, and never
// returns; ExitProcess ends it.
DWORD WINAPI TrapWorker(LPVOID) {
    Position read{0, 0};
    Win32TrapPlatform platform{};
    // Nothing ends this loop, WM_QUIT included: only the process end does.
    for (;;) {
        RunTrapPass(SharedTrapArea, read, platform);
    }
}

}  // namespace

HANDLE StartTrapWorker(LPVOID parameter, std::uint32_t stackSize) {
    DWORD threadId = 0;
    return CreateThread(nullptr, NormaliseStackSize(stackSize), TrapWorker, parameter, 0, &threadId);
}
