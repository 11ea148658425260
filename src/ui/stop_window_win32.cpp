#include "ui/stop_window_win32.h"

#include "ui/dialog_template.h"
#include "ui/stop_window_shape.h"

namespace {

static_assert(StopWindowStyle == (WS_SYSMENU | WS_MINIMIZEBOX | DS_CENTER | DS_SETFONT | DS_NOFAILCREATE | DS_3DLOOK));
static_assert(sizeof(wchar_t) == sizeof(char16_t));

// Final size and place are set in one go, before the window is ever shown,
// so nothing needs to be drawn, activated or told about it yet.
constexpr UINT PlacementFlags = SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOCOPYBITS | SWP_NOOWNERZORDER |
                                SWP_NOSENDCHANGING;
static_assert(PlacementFlags == 0x71C);

// One stop window per run, so one record serves; window NULL means there is
// no state.
constinit StopWindowState CurrentStopWindow{};

StopWindowState* FindStopWindowState(HWND window) {
    if (window == nullptr || CurrentStopWindow.window != window) {
        return nullptr;
    }
    return &CurrentStopWindow;
}

PixelRect FromRect(const RECT& rect) {
    return PixelRect{rect.left, rect.top, rect.right, rect.bottom};
}

const wchar_t* Wide(const char16_t* text) {
    return reinterpret_cast<const wchar_t*>(text);
}

// Closes and destroys the window; only StopWindowProc calls it.
void EndStopWindow(HWND window) {
    SendMessageA(window, WM_CLOSE, 0, 0);
    DestroyWindow(window);
}

INT_PTR CALLBACK StopWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_SYSCOMMAND:
        // The close button, the window menu's Close and Alt+F4 all arrive
        // here; WM_CLOSE, Enter and Esc alone leave the window open.
        if ((wParam & 0xFFF0) == SC_CLOSE) {
            EndStopWindow(window);
            return TRUE;
        }
        return FALSE;
    case WM_NCDESTROY:
        // The label's record is part of the state and goes with it.
        if (StopWindowState* state = FindStopWindowState(window)) {
            *state = StopWindowState{};
        }
        return TRUE;
    default:
        // WM_INITDIALOG included: no control takes the default focus.
        return FALSE;
    }
}

}  // namespace

HWND CreateStopWindow(HINSTANCE instance, const char16_t* caption) {
    const StopWindowTemplate filled = FillStopWindowTemplate();
    HWND window = CreateDialogIndirectParamW(instance, reinterpret_cast<LPCDLGTEMPLATEW>(filled.units), nullptr,
                                             StopWindowProc, 0);
    if (window == nullptr) {
        return nullptr;
    }

    RECT client{};
    RECT whole{};
    GetClientRect(window, &client);
    GetWindowRect(window, &whole);
    const PixelSize size = StopWindowFullSize(FromRect(client), FromRect(whole));

    RECT workArea{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0);
    const Position at = CentreInWorkArea(FromRect(workArea), size);

    SetWindowPos(window, nullptr, at.x, at.y, size.width, size.height, PlacementFlags);
    SetWindowTextW(window, Wide(caption));

    const auto font = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
    CurrentStopWindow = StopWindowState{window, font, SW_SHOW, instance, nullptr};
    return window;
}

void AddStopLabel(HWND window) {
    StopWindowState* state = FindStopWindowState(window);
    if (state == nullptr) {
        return;
    }
    // Pixels of the client area as they stand, not dialog units: the label
    // must end flush with the client area that CreateStopWindow sized.
    HWND label = CreateWindowExW(0, L"STATIC", Wide(StopLabelText), WS_CHILD | WS_VISIBLE | SS_LEFT, StopLabelLeft,
                                 StopLabelTop, StopLabelWidth, StopLabelHeight, window,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(StopLabelId)), state->instance, nullptr);
    if (label == nullptr) {
        return;
    }
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(state->font), TRUE);
    state->label = label;
}

void RunStopWindow(HWND window) {
    SetForegroundWindow(window);
    const StopWindowState* state = FindStopWindowState(window);
    if (state == nullptr) {
        return;
    }
    ShowWindow(window, state->showCommand);

    // Polls rather than waits, and does not end on WM_QUIT: only the
    // window's end ends the loop.
    for (;;) {
        MSG message;
        if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // The ANSI routing on a window made by the wide call is deliberate:
            // the window holds no control that takes typed characters, so only
            // its keyboard navigation passes through here, alike in both forms.
            if (!IsDialogMessageA(window, &message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        } else {
            Sleep(1);
        }
        // Checked after an empty poll too: a close sent from another thread
        // is handled inside PeekMessageW and leaves no message behind, and
        // the pointer must not stay trapped with no window left to close.
        if (!IsWindow(window)) {
            return;
        }
    }
}
