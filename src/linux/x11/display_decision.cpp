#include "linux/x11/display_decision.h"

#include "linux/program_messages.h"
#include "linux/text_echo.h"

DisplayDecision DecideDisplay(const DisplayFacts& facts) {
    DisplayDecision decision{true, false, false, false, {}};
    if (!facts.opened) {
        decision.run = false;
        if (facts.displayName.empty()) {
            decision.lines.emplace_back(facts.waylandSession ? NoDisplayWaylandMessage : NoDisplayMessage);
        } else {
            decision.lines.push_back(CannotOpenDisplayMessage(facts.displayName, facts.refusal, facts.waylandSession));
        }
        return decision;
    }
    if (!facts.xinput2) {
        decision.pollEveryMillisecond = true;
        decision.lines.emplace_back(NoXInput2Message);
    }
    if (!facts.randr) {
        decision.rootOrigin = true;
        decision.lines.emplace_back(NoRandrMessage);
    }
    decision.pointerBarriers = facts.xfixes5;
    if (!facts.xfixes5) {
        decision.lines.emplace_back(NoXFixesMessage);
    }
    return decision;
}

std::string CannotOpenDisplayMessage(std::string_view name, std::string_view refusal, bool waylandSession) {
    if (!refusal.empty()) {
        return FillMessage(DisplayRefusedMessage, {EchoText(name), EchoText(refusal)});
    }
    return FillMessage(waylandSession ? CannotOpenWaylandMessage : CannotOpenMessage, {EchoText(name)});
}
