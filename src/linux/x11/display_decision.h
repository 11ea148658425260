#pragma once

#include <string>
#include <string_view>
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
    bool xfixes5;  // XFixes 5 or later: pointer barriers
    // The server's own words when it refused the connection (a wrong X
    // authority cookie), as OpenDisplay caught them; empty otherwise.
    std::string refusal;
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

// The line for a display named name (not empty) that did not open: the
// server's refusal where it gave one, else the name, with the Wayland
// session's reason where that is one.
std::string CannotOpenDisplayMessage(std::string_view name, std::string_view refusal, bool waylandSession);
