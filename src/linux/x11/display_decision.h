#pragma once

#include <string>
#include <vector>

// The line for a connection that breaks while the program runs is
// ConnectionLostMessage there.
#include "linux/program_messages.h"

// What the program found when it tried to start on a display.
struct DisplayFacts {
    std::string displayName;  // DISPLAY; empty when unset
    bool waylandSession;      // WAYLAND_DISPLAY set or XDG_SESSION_TYPE=wayland
    bool opened;              // the rest is only known with an open display
    bool xinput2;
    bool randr;
    bool xwayland;
    bool xfixes5;  // XFixes 5 or later: pointer barriers
};

// What it does about it: each line goes to standard error as it stands.
struct DisplayDecision {
    bool run;                   // false: end at once with status 1
    bool pollEveryMillisecond;  // no raw motion to wait for
    bool rootOrigin;            // no monitors to learn the primary one from
    bool pointerBarriers;       // a mouse can be stopped at the edges
    std::vector<std::string> lines;
};

DisplayDecision DecideDisplay(const DisplayFacts& facts);
