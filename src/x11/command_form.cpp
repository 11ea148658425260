/*
 * Sorts the command line into a form by its first word, which must match an option exactly, and
 * supplies the help and version texts. Nothing is printed here: a misuse comes back as the Error
 * form with its finished line, which main prints before the usage text. Whatever is no known
 * option becomes the Rectangle form, whose parameters are read elsewhere.
 */
#include "x11/command_form.h"

#include <cstring>

#include "x11/program_lines.h"
#include "x11/text_echo.h"

namespace {

CommandChoice Error(std::string line) {
    return CommandChoice{CommandForm::Error, {}, std::move(line)};
}

// A form that takes no word after it.
CommandChoice Alone(CommandForm form, const char* option, int argc, const char* const* argv) {
    // argc counts the program name and the option, so 2 is exact. For tethra --help x it is 3, and
    // argv[2], the x, is the word the line quotes.
    if (argc > 2) {
        return Error(FillLine(WordAfterOptionLine, {EchoText(argv[2]), option}));
    }
    return CommandChoice{form, {}, {}};
}

}  // namespace

CommandChoice ChooseCommandForm(int argc, const char* const* argv) {
    // Has to come before argv[1] is compared, since that is a null pointer when no word was given.
    if (argc < 2) {
        return CommandChoice{CommandForm::Rectangle, {}, {}};
    }
    const char* const first = argv[1];
    if (std::strcmp(first, ListMonitorsOption) == 0) {
        return Alone(CommandForm::ListMonitors, ListMonitorsOption, argc, argv);
    }
    if (std::strcmp(first, HelpOption) == 0) {
        return Alone(CommandForm::Help, HelpOption, argc, argv);
    }
    if (std::strcmp(first, VersionOption) == 0) {
        return Alone(CommandForm::Version, VersionOption, argc, argv);
    }
    if (std::strcmp(first, MonitorOption) == 0) {
        if (argc < 3) {
            return Error(std::string(NoMonitorNameLine));
        }
        // A name with a space must reach the program as one word: --monitor HDMI 1 gives argc 4,
        // and the 1 is reported as a word too many.
        if (argc > 3) {
            return Error(FillLine(WordAfterNameLine, {EchoText(argv[3])}));
        }
        // The name is not checked here, as no monitors have been read yet; FindMonitor looks it up
        // later.
        return CommandChoice{CommandForm::Monitor, argv[2], {}};
    }
    // A mistyped option such as --hlep ends up here too and is treated as rectangle parameters.
    return CommandChoice{CommandForm::Rectangle, {}, {}};
}

// Starts with an empty line because main prints it directly after the usage text.
std::string HelpText() {
    return "\n"
           "To stop, close the stop window. Where it is out of reach: Alt+F4 with the window\n"
           "focused (or the window manager's own close key where none is bound to Alt+F4,\n"
           "as under i3, awesome, fvwm3 and herbstluftwm), Ctrl+C in the terminal, or kill.\n"
           "Both edges belong to the rectangle: tethra 0 0 1919 1079 keeps the pointer on\n"
           "a 1920 x 1080 primary monitor.\n"
           "A mouse stops at the edges (pointer barriers, XFixes 5). What still gets out\n"
           "is put back: a tablet's or touch screen's motion within about a millisecond,\n"
           "another program's warp within about 50 ms.\n"
           "\n"
           "  tethra --list-monitors   one line per monitor, with the command that keeps\n"
           "                           the pointer on exactly that monitor\n"
           "  tethra --monitor NAME    keep the pointer on the monitor NAME (as xrandr and\n"
           "                           --list-monitors name it), following it as it moves\n"
           "  tethra --help            this text\n"
           "  tethra --version         the version\n"
           "\n"
           "See man tethra.\n";
}

std::string VersionText(const std::string& version) {
    return "tethra " + version + "\n";
}
