#pragma once

#include <windows.h>

// What the program keeps of the stop window from the end of
// CreateStopWindow until WM_NCDESTROY. Only one stop window exists per run,
// and only the main thread touches it.
struct StopWindowState {
    HWND window;
    HFONT font;  // the font the system made from the template
    int showCommand;
    HINSTANCE instance;  // the label is made with the same module handle
    HWND label;          // NULL until AddStopLabel has made it
};

// The hidden, sized and captioned stop window, or NULL.
HWND CreateStopWindow(HINSTANCE instance, const char16_t* caption);

// Puts the label "close this Window to stop!" into the window.
void AddStopLabel(HWND window);

// Shows the window and runs the main thread's messages until the window is
// gone.
void RunStopWindow(HWND window);
