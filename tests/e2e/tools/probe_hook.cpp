// Loaded by Wine into tethra.exe's main thread as a WH_CALLWNDPROC hook that
// the probe installs. Wine answers a WM_GETFONT sent from another process
// with 0, so the fonts are asked for here, inside the process that owns the
// windows, and handed back as window properties that the probe can read.

#include <windows.h>

#include "probe_hook.h"

namespace {

void RecordFont(HWND window) {
    SetPropW(window, ProbeFontProperty, reinterpret_cast<HANDLE>(SendMessageW(window, WM_GETFONT, 0, 0)));
}

}  // namespace

// Exported, so it cannot be internal; the probe finds it by name.
extern "C" __declspec(dllexport) LRESULT CALLBACK ProbeFontHook(int code, WPARAM sentByThisThread, LPARAM details);

extern "C" __declspec(dllexport) LRESULT CALLBACK ProbeFontHook(int code, WPARAM sentByThisThread, LPARAM details) {
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(details);
    if (code == HC_ACTION && message->message == RegisterWindowMessageW(ProbeFontRequest)) {
        RecordFont(message->hwnd);
        for (HWND child = GetWindow(message->hwnd, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
            RecordFont(child);
        }
    }
    return CallNextHookEx(nullptr, code, sentByThisThread, details);
}
