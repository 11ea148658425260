/*
 * Pins down which backend is chosen for a given desktop, and what is printed when none can work.
 * ChooseBackend gets a set of yes-or-no facts and answers with a backend, an exit status and a
 * line of text, so whole desktops can be played through without a display or a session bus. Two
 * smaller tests cover the helpers that judge such facts from plain strings: whether an output's
 * name is one of Xwayland's, and whether the environment tells of a Wayland session.
 */
#include "linux/backend_choice.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Compared word for word with the chosen line, so a change of wording in the program needs the
// same change here.
const std::string Cannot =
    "tethra: this Wayland desktop cannot be confined: it lets no program hold the pointer, and Xwayland moves only "
    "its own; tethra works on X11 and on GNOME with its extension";
// Told apart from the text above by the first fact: without a Wayland session the user is sent to
// a terminal inside that desktop, while within one there is nowhere better to go.
const std::string Outside =
    "tethra: this X display is Xwayland, where no program outside the Wayland desktop can keep the pointer in: run "
    "tethra in a terminal of that desktop, with its WAYLAND_DISPLAY and session bus";

const std::string Silent = "tethra: the session bus did not answer";

struct BackendCase {
    const char* name;
    // Filled by position, and the eight values are all bool, so two swapped ones still compile and
    // merely describe another desktop.
    BackendFacts facts;  // wayland, bus, bus silent, extension, shell, X display, Xwayland, KWin
    Backend backend;
    // 0 goes with an empty line, 1 with a message; the three refusing backends are the ones that
    // carry 1.
    int status;
    std::string line;
};

// The rows fix an order of precedence. A silent bus wins over the names seen on it, but matters
// just under Wayland or Xwayland. With a bus, GNOME Shell wins over KWin, and KWin over the
// extension's name alone: extension and KWin without the shell give KWin, and with the shell
// Gnome. A display that is not Xwayland gets X11 unless a Wayland session has one of those names
// on its bus.
TEST(BackendChoiceTest, ConfinesWhereItCanAndSaysWhyWhereItCannot) {
    // clang-format off
    const BackendCase rows[] = {
        {"plain_x11", {false, false, false, false, false, true, false, false}, Backend::X11, 0, ""},
        {"x11_without_display", {false, false, false, false, false, false, false, false}, Backend::X11, 0, ""},
        // A GNOME X11 session may run the extension too; the X11 program does the work there.
        {"gnome_on_x11", {false, true, false, true, true, true, false, false}, Backend::X11, 0, ""},
        {"gnome_wayland_with_extension", {true, true, false, true, true, true, true, false}, Backend::Gnome, 0, ""},
        {"extension_without_xwayland", {true, true, false, true, true, false, false, false}, Backend::Gnome, 0, ""},
        {"extension_name_alone", {true, true, false, true, false, true, true, false}, Backend::Gnome, 0, ""},
        // GNOME Shell without the extension: the GNOME backend tells why.
        {"gnome_wayland_without_extension", {true, true, false, false, true, true, true, false}, Backend::Gnome, 0, ""},
        {"gnome_without_extension_or_x", {true, true, false, false, true, false, false, false}, Backend::Gnome, 0, ""},
        // KWin on the bus: through the plugin, or the KWin backend tells why not.
        {"kwin_wayland_with_plugin", {true, true, false, true, false, true, true, true}, Backend::KWin, 0, ""},
        {"kwin_wayland_without_plugin", {true, true, false, false, false, true, true, true}, Backend::KWin, 0, ""},
        {"kwin_without_xwayland", {true, true, false, true, false, false, false, true}, Backend::KWin, 0, ""},
        {"xwayland_kwin_bus", {false, true, false, true, false, true, true, true}, Backend::KWin, 0, ""},
        // KWin on an X11 desktop (kwin_x11 owns the name too): the X11 program.
        {"kwin_on_x11", {false, true, false, false, false, true, false, true}, Backend::X11, 0, ""},
        {"kwin_name_without_bus", {true, false, false, false, false, true, true, true}, Backend::CannotConfine, 1,
         Cannot},
        {"kwin_and_gnome_shell", {true, true, false, true, true, true, true, true}, Backend::Gnome, 0, ""},
        {"other_desktop_xwayland", {true, true, false, false, false, true, true, false}, Backend::CannotConfine, 1, Cannot},
        {"other_desktop_no_bus", {true, false, false, false, false, true, true, false}, Backend::CannotConfine, 1, Cannot},
        // No bus: the names cannot have been seen, whatever the facts say.
        {"names_without_bus", {true, false, false, true, true, true, true, false}, Backend::CannotConfine, 1, Cannot},
        {"wayland_no_x_display", {true, true, false, false, false, false, false, false}, Backend::X11, 0, ""},
        {"wayland_nested_real_x", {true, false, false, false, false, true, false, false}, Backend::X11, 0, ""},
        // A bus that takes the connection and never answers: nothing is known of the desktop.
        {"silent_bus", {true, false, true, false, false, true, true, false}, Backend::SilentSessionBus, 1, Silent},
        {"bus_silent_after_connecting", {true, true, true, true, true, true, true, false}, Backend::SilentSessionBus, 1,
         Silent},
        {"silent_bus_outside_wayland", {false, false, true, false, false, true, false, false}, Backend::X11, 0, ""},
        {"silent_bus_on_xwayland", {false, false, true, false, false, true, true, false}, Backend::SilentSessionBus, 1,
         Silent},
        // Xwayland without WAYLAND_DISPLAY (ssh -X, sudo, a launcher): never
        // the X11 program, which would hold nothing there.
        {"xwayland_gnome_bus_with_extension", {false, true, false, true, true, true, true, false}, Backend::Gnome, 0, ""},
        {"xwayland_gnome_bus_without_extension", {false, true, false, false, true, true, true, false}, Backend::Gnome, 0, ""},
        {"xwayland_other_bus", {false, true, false, false, false, true, true, false}, Backend::XwaylandOutside, 1, Outside},
        {"xwayland_no_bus", {false, false, false, false, false, true, true, false}, Backend::XwaylandOutside, 1, Outside},
        {"xwayland_names_without_bus", {false, false, false, true, true, true, true, false}, Backend::XwaylandOutside, 1,
         Outside},
    };
    // clang-format on
    for (const BackendCase& row : rows) {
        const BackendChoice choice = ChooseBackend(row.facts);
        // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the row's
        // name is the one hint to which desktop failed.
        EXPECT_EQ(choice.backend, row.backend) << row.name;
        // The conversion to std::string makes this a comparison of characters.
        EXPECT_EQ(std::string(choice.line), row.line) << row.name;
        EXPECT_EQ(choice.status, row.status) << row.name;
    }
}

// The name has to begin with XWAYLAND in capitals; what follows is free and may be missing.
// HDMI-XWAYLAND0 holds the word, but not at the start, so it is no match.
TEST(BackendChoiceTest, KnowsXwaylandsOutputsByName) {
    const struct {
        const char* name;
        bool xwayland;
    } rows[] = {
        {"XWAYLAND0", true}, {"XWAYLAND12", true}, {"XWAYLAND", true}, {"xwayland0", false},
        {"DP-1", false},     {"", false},          {"XWAYLAN", false}, {"HDMI-XWAYLAND0", false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(IsXwaylandOutputName(row.name), row.xwayland) << row.name;
    }
}

struct SessionCase {
    // Null stands for a variable that is not set and "" for one set to nothing; neither makes a
    // session Wayland by itself.
    const char* waylandDisplay;
    const char* sessionType;
    bool wayland;
};

// Either sign is enough: a socket name that is not empty, or a session type of exactly "wayland".
// An empty socket name does not overrule the type, so "" with "wayland" is true, while "Wayland"
// with a capital is false.
TEST(WaylandSessionTest, IsTheWaylandSocketOrTheSessionType) {
    const SessionCase rows[] = {
        {nullptr, nullptr, false}, {"", nullptr, false}, {"wayland-0", nullptr, true}, {nullptr, "wayland", true},
        {nullptr, "x11", false},   {"", "tty", false},   {"", "wayland", true},        {nullptr, "Wayland", false},
    };
    for (const SessionCase& row : rows) {
        // The message swaps null for "(unset)" because streaming a null char pointer is undefined
        // behaviour.
        EXPECT_EQ(IsWaylandSession(row.waylandDisplay, row.sessionType), row.wayland)
            << (row.waylandDisplay ? row.waylandDisplay : "(unset)") << " / "
            << (row.sessionType ? row.sessionType : "(unset)");
    }
}

}  // namespace
