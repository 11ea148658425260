/*
 * Turns the facts found about the display into whether the run goes on, which fallbacks it needs
 * and which lines to tell, leaving the printing to the caller. A display that did not open stops
 * the run with a single line; a missing extension only adds a line and a fallback.
 */
#include "x11/display_decision.h"

#include <cstring>

#include "x11/program_messages.h"
#include "x11/text_echo.h"

DisplayDecision DecideDisplay(const DisplayFacts& facts) {
    DisplayDecision decision{true, false, false, false, {}};
    if (!facts.opened) {
        decision.run = false;
        if (facts.displayName.empty()) {
            decision.lines.emplace_back(facts.waylandSession ? NoDisplayWaylandLine : NoDisplayLine);
        } else {
            decision.lines.push_back(CannotOpenDisplayLine(facts.displayName, facts.refusal, facts.waylandSession));
        }
        return decision;
    }
    if (facts.xwayland) {
        decision.lines.emplace_back(XwaylandLine);
    }
    if (!facts.xinput2) {
        decision.pollEveryMillisecond = true;
        decision.lines.emplace_back(NoXInput2Line);
    }
    if (!facts.randr) {
        decision.rootOrigin = true;
        decision.lines.emplace_back(NoRandrLine);
    }
    decision.pointerBarriers = facts.xfixes5;
    if (!facts.xfixes5) {
        decision.lines.emplace_back(NoXFixesLine);
    }
    return decision;
}

std::string CannotOpenDisplayLine(std::string_view name, std::string_view refusal, bool waylandSession) {
    // The server's own reason wins over the session's kind, which matters only when no reason was
    // caught.
    if (!refusal.empty()) {
        return FillLine(DisplayRefusedLine, {EchoText(name), EchoText(refusal)});
    }
    return FillLine(waylandSession ? CannotOpenWaylandLine : CannotOpenLine, {EchoText(name)});
}

// Either sign is enough. Null pointers, as getenv gives for unset variables, count as no sign.
bool IsWaylandSession(const char* waylandDisplay, const char* sessionType) {
    return (waylandDisplay != nullptr && *waylandDisplay != '\0') ||
           (sessionType != nullptr && std::strcmp(sessionType, "wayland") == 0);
}
