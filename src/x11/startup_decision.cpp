/*
 * Turns what was found out about the display into a decision: whether to run, which fallbacks to
 * use and which lines to tell the user. Only a display that did not open prevents the run; the
 * other shortcomings are checked independently, so their lines can add up.
 */
#include "x11/startup_decision.h"

#include <cstring>

namespace {

constexpr char WaylandReason[] =
    "; this is a Wayland session, and Wayland compositors do not let programs move the pointer";

}  // namespace

StartupDecision DecideStartup(const DisplayFacts& facts) {
    StartupDecision decision{true, false, false, {}};
    // Returning here keeps the later checks from adding lines about a server that was not reached.
    if (!facts.opened) {
        decision.run = false;
        std::string line = facts.displayName.empty()
                               ? std::string("tethra: no X display (DISPLAY is not set)")
                               : "tethra: cannot open the X display \"" + facts.displayName + "\"";
        if (facts.waylandSession) {
            line += WaylandReason;
        }
        decision.lines.push_back(line);
        return decision;
    }
    if (facts.xwayland) {
        decision.lines.emplace_back(
            "tethra: this X server is Xwayland, which ignores pointer warps while the pointer is visible;"
            " the pointer may not be put back");
    }
    if (!facts.xinput2) {
        decision.pollEveryMillisecond = true;
        decision.lines.emplace_back("tethra: the X server has no XInput2 raw motion; reading the pointer every 1 ms");
    }
    if (!facts.randr) {
        decision.rootOrigin = true;
        decision.lines.emplace_back(
            "tethra: the X server has no RandR; 0 0 is the root window's top-left corner, and the stop window is "
            "centred on the whole screen");
    }
    return decision;
}

// Either sign is enough, and null counts as unset: an empty waylandDisplay with sessionType
// "wayland" still gives true.
bool IsWaylandSession(const char* waylandDisplay, const char* sessionType) {
    return (waylandDisplay != nullptr && *waylandDisplay != '\0') ||
           (sessionType != nullptr && std::strcmp(sessionType, "wayland") == 0);
}
