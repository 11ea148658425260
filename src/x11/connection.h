#pragma once

#include <X11/Xlib.h>

// The one connection to the X server, with what the server offers.
struct ServerConnection {
    Display* display;
    Window root;
    int xinputOpcode;  // -1 without XInput2
    bool rawMotion;
    bool randr;
    int randrEventBase;
};

// Opens the display named by DISPLAY and reports on standard error, one line
// each, what is missing. Without a display it ends the process with status 1.
// From here on a broken connection ends the process at once with status 1.
ServerConnection OpenConnection();

// Whether a request on this window has failed because it no longer exists,
// that is it was destroyed by another client.
void WatchForLostWindow(Window window);
bool WindowLost();
