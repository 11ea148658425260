/*
 * Pins DecideDisplay, which turns the facts found about the X display into whether to run, which
 * substitutes to use and what to tell the user. In these rows a display that did not open gives
 * one line and no run, while one that opened runs with a line for each missing extension. The loop
 * hands each row's facts over as a DisplayFacts and compares the decision. The last test checks
 * the shape of the message for a lost connection.
 */
#include "linux/x11/display_decision.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The facts, with the display's name as a plain pointer: rows holding a
// std::string inside a nested aggregate trip a false uninitialised-use
// warning of GCC 12.
struct FactsRow {
    const char* displayName;
    bool waylandSession;
    bool opened;
    bool xinput2;
    bool randr;
    bool xfixes5;
    // Set only in rows where the server itself turned the connection down. The line then quotes
    // this reason in place of the general one, and gets no Wayland hint even in a Wayland session.
    const char* refusal = "";
};

struct StartupCase {
    const char* name;
    FactsRow facts;
    // When this is false the three flags after it are not compared, so their values in such rows
    // carry no meaning.
    bool run;
    // Expected where the display opened without XInput2: with no raw motion to wait for, the
    // pointer is read on a timer.
    bool pollEveryMillisecond;
    // Expected where RandR is missing, as there are then no monitors to take the origin from.
    bool rootOrigin;
    bool pointerBarriers;
    // Compared whole, so the order counts too: XInput2 first, then RandR, then XFixes.
    std::vector<std::string> lines;
};

// Kept at namespace scope because the row stores only the pointer from c_str(), which must stay
// valid while the rows are used. The expected line shows 64 of the colons.
const std::string LongName(100000, ':');
// These expected lines carry no line feed, unlike ConnectionLostMessage, which brings its own.
const std::string Refused = "tethra: the X display \":7\" refused the connection: \"Invalid MIT-MAGIC-COOKIE-1 key\"";
const std::string NoDisplay = "tethra: no X display (DISPLAY is not set)";
const std::string CannotOpen = "tethra: cannot open the X display \":7\"";
// A tail rather than a line: it is joined to NoDisplay or CannotOpen, hence the leading semicolon.
const std::string Wayland = "; this is a Wayland session, and Wayland compositors do not let programs move the pointer";
const std::string NoXInput2 = "tethra: the X server has no XInput2 raw motion; reading the pointer every 1 ms";
const std::string NoRandr =
    "tethra: the X server has no RandR; 0 0 is the root window's top-left corner, and the stop window is centred "
    "on the whole screen";
const std::string NoXFixes =
    "tethra: the X server has no XFixes 5 pointer barriers; a mouse pushed past an edge crosses it before it is "
    "put back";

TEST(DisplayDecisionTest, SaysWhatIsMissingAndWhatIsDoneInstead) {
    // clang-format off
    const StartupCase rows[] = {
        StartupCase{"complete_server", {":7", false, true, true, true, true}, true, false, false, true, {}},
        StartupCase{"no_display", {"", false, false, false, false, true}, false, false, false, false, {NoDisplay}},
        StartupCase{"no_display_under_wayland", {"", true, false, false, false, true}, false, false, false,
                    false, {NoDisplay + Wayland}},
        StartupCase{"unreachable_display", {":7", false, false, true, true, true}, false, false, false,
                    false, {CannotOpen}},
        StartupCase{"unreachable_display_under_wayland", {":7", true, false, false, false, true}, false, false,
                    false, false, {CannotOpen + Wayland}},
        // An X server that opens in a Wayland session is a real one (Xwayland
        // never reaches the X11 program, backend_choice.h): used without a word.
        StartupCase{"x_server_in_a_wayland_session", {":7", true, true, true, true, true}, true, false, false, true, {}},
        StartupCase{"no_xinput2", {":7", false, true, false, true, true}, true, true, false, true, {NoXInput2}},
        StartupCase{"no_randr", {":7", false, true, true, false, true}, true, false, true, true, {NoRandr}},
        StartupCase{"neither", {":7", false, true, false, false, true}, true, true, true, true, {NoXInput2, NoRandr}},
        StartupCase{"wayland_session_without_xinput2", {":7", true, true, false, true, true}, true, true, false,
                    true, {NoXInput2}},
        StartupCase{"no_xfixes5", {":7", false, true, true, true, false}, true, false, false, false,
                    {NoXFixes}},
        StartupCase{"nothing_but_the_core", {":7", false, true, false, false, false}, true, true, true, false,
                    {NoXInput2, NoRandr, NoXFixes}},
        // The server's own reason, in tethra's line: nothing of the
        // libraries' goes to standard error before it.
        StartupCase{"refused_display", {":7", false, false, false, false, false, "Invalid MIT-MAGIC-COOKIE-1 key"},
                    false, false, false, false, {Refused}},
        StartupCase{"refused_display_under_wayland", {":7", true, false, false, false, false,
                    "Invalid MIT-MAGIC-COOKIE-1 key"}, false, false, false, false, {Refused}},
        // The display's name and the reason, escaped and cut as any word of
        // the user's is.
        StartupCase{"display_name_with_a_terminal_escape", {"\x1b[2J:7\xff", false, false, false, false, false}, false,
                    false, false, false, {"tethra: cannot open the X display \"\\x1b[2J:7\\xff\""}},
        StartupCase{"long_display_name", {LongName.c_str(), true, false, false, false, false}, false, false,
                    false, false, {"tethra: cannot open the X display \"" + std::string(64, ':') + "\"..." + Wayland}},
        StartupCase{"reason_with_a_line_break", {":7", false, false, false, false, false, "No\r\nway\x1b"},
                    false, false, false, false,
                    {"tethra: the X display \":7\" refused the connection: \"No\\x0d\\x0away\\x1b\""}},
        // A display that does not open has no extensions to tell of.
        StartupCase{"unreachable_display_without_xfixes5", {":7", false, false, false, false, false}, false,
                    false, false, false, {CannotOpen}},
    };
    // clang-format on
    for (const StartupCase& row : rows) {
        SCOPED_TRACE(row.name);
        const FactsRow& f = row.facts;
        // The facts go over by position. Five of them in a row are bools, so a changed order of
        // fields would still compile and quietly test the wrong facts.
        const DisplayDecision decision = DecideDisplay(
            DisplayFacts{f.displayName, f.waylandSession, f.opened, f.xinput2, f.randr, f.xfixes5, f.refusal});
        EXPECT_EQ(decision.run, row.run);
        if (row.run) {
            EXPECT_EQ(decision.pollEveryMillisecond, row.pollEveryMillisecond);
            EXPECT_EQ(decision.rootOrigin, row.rootOrigin);
            EXPECT_EQ(decision.pointerBarriers, row.pointerBarriers);
        }
        // Checked for displays that are not used as well, since there the lines are all that tells
        // the user why.
        EXPECT_EQ(decision.lines, row.lines);
    }
}

TEST(ConnectionLostLineTest, IsOneLine) {
    const std::string line = ConnectionLostMessage;
    // Needed for the next check: for an empty string, size() - 1 wraps to npos, which is also what
    // find returns, so the two would compare equal.
    ASSERT_FALSE(line.empty());
    // The first line feed is the last character, so there is exactly one and it ends the message.
    EXPECT_EQ(line.find('\n'), line.size() - 1);
}

}  // namespace
