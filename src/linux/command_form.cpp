/*
 * Sorts a command line into one CommandChoice. ChooseCommandForm matches argv[1] against the named
 * options first, and whatever is left goes to Rectangle, which turns away option-like words before
 * it counts parameters. That count comes from the ArgumentText and not from argv, so the text must
 * be set from the same words before the call. Failures come back as CommandForm::Error with their
 * finished line; nothing is printed here.
 */
#include "linux/command_form.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "linux/program_messages.h"
#include "linux/text_echo.h"
#include "params/command_line.h"
#include "params/number_extent.h"

namespace {

CommandChoice Error(std::string line) {
    return CommandChoice{CommandForm::Error, {}, std::move(line)};
}

// A form that takes no word after it.
CommandChoice Alone(CommandForm form, const char* option, int argc, const char* const* argv) {
    if (argc > 2) {
        return Error(FillMessage(WordAfterOptionMessage, {EchoText(argv[2]), option}));
    }
    return CommandChoice{form, {}, {}};
}

// ASCII only, whatever the locale: a byte of a UTF-8 letter does not count.
bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Matters for words after the first, since ChooseCommandForm has already taken a form's spelling
// in argv[1]: in "0 0 --help" the last word is not called an unknown option but goes on to the
// count.
bool IsFormSpelling(std::string_view argument) {
    constexpr std::string_view Joined = MonitorJoinedOption;
    for (const std::string_view form :
         {ListMonitorsOption, MonitorOption, HelpOption, HelpShortOption, VersionOption, VersionShortOption}) {
        if (argument == form) {
            return true;
        }
    }
    return argument.substr(0, Joined.size()) == Joined;
}

// "-l", "--monitors": what a user means as an option, not as a number.
bool LooksLikeOption(std::string_view argument) {
    // "--" is tested first because "-" matches it too. The character after the dashes decides:
    // "-5" has a digit there and stays a parameter, and a bare "-" or "--" has nothing there.
    const std::size_t dashes = argument.substr(0, 2) == "--" ? 2 : argument.substr(0, 1) == "-" ? 1 : 0;
    if (dashes == 0 || argument.size() <= dashes || !IsLetter(argument[dashes])) {
        return false;
    }
    // A word in which the reading finds a number stays a parameter, so this test cannot refuse one
    // that the rectangle would use.
    return !IsFormSpelling(argument) && !MeasureNumber(argument.data(), argument.size()).found;
}

CommandChoice Rectangle(int argc, const char* const* argv) {
    // Every word is looked at before the count, so that "--Monitor DP-1" is told as an unknown
    // option and not as too few parameters.
    for (int i = 1; i < argc; ++i) {
        if (LooksLikeOption(argv[i])) {
            return Error(FillMessage(UnknownOptionMessage, {EchoText(argv[i])}));
        }
    }
    // Tested before the count, or an empty command line would get the error for fewer than four
    // parameters instead of the usage text.
    if (ParameterByNumber(0).length == 0) {
        return CommandChoice{CommandForm::Usage, {}, {}};
    }
    const std::int32_t count = CountParameters();
    // Only a shortage is an error: a fifth parameter still gives a Rectangle.
    if (count < 4) {
        return Error(FillMessage(ParameterCountMessage, {std::to_string(count)}));
    }
    return CommandChoice{CommandForm::Rectangle, {}, {}};
}

}  // namespace

CommandChoice ChooseCommandForm(int argc, const char* const* argv) {
    if (argc < 2) {
        return Rectangle(argc, argv);
    }
    const std::string_view first = argv[1];
    if (first == ListMonitorsOption) {
        return Alone(CommandForm::ListMonitors, argv[1], argc, argv);
    }
    if (first == HelpOption || first == HelpShortOption) {
        return Alone(CommandForm::Help, argv[1], argc, argv);
    }
    if (first == VersionOption || first == VersionShortOption) {
        return Alone(CommandForm::Version, argv[1], argc, argv);
    }
    constexpr std::string_view Joined = MonitorJoinedOption;
    if (first.substr(0, Joined.size()) == Joined) {
        // --monitor=NAME: the name is the rest of the argument, empty too.
        if (argc > 2) {
            return Error(FillMessage(WordAfterNameMessage, {EchoText(argv[2])}));
        }
        // "--monitor=DP-1" leaves "DP-1", the part after the ten characters of the prefix.
        return CommandChoice{CommandForm::Monitor, std::string(first.substr(Joined.size())), {}};
    }
    if (first == MonitorOption) {
        if (argc < 3) {
            return Error(std::string(NoMonitorNameMessage));
        }
        if (argc > 3) {
            return Error(FillMessage(WordAfterNameMessage, {EchoText(argv[3])}));
        }
        // The name is taken as it stands, even if it looks like an option: "--monitor --help" asks
        // for a monitor called "--help".
        return CommandChoice{CommandForm::Monitor, argv[2], {}};
    }
    return Rectangle(argc, argv);
}

std::string HelpText() {
    return "\n"
           "To stop, close the stop window, or press Ctrl+Alt+Shift+Backspace: on X11 and\n"
           "under GNOME on Wayland alike, it ends tethra whichever window has the focus.\n"
           "Where the window is out of reach: Alt+F4 with the window focused, or the\n"
           "window manager's own close key where none is bound to Alt+F4\n"
           "(Mod+Shift+Q under i3, Mod+Shift+C under awesome and herbstluftwm; fvwm3's\n"
           "default configuration binds none), Ctrl+C in the terminal, or kill.\n"
           "\n"
           "0 0 is the top-left corner of the primary monitor; a monitor left of it or above\n"
           "it has negative coordinates. --monitor NAME takes the names --list-monitors\n"
           "prints (those of xrandr --listmonitors) and follows the monitor as it moves.\n"
           "-h is --help, -V is --version, --monitor=NAME is --monitor NAME.\n"
           "\n"
           "A mouse stops at the edges (pointer barriers, XFixes 5). What still gets out\n"
           "is put back: a tablet's or touch screen's motion within about a millisecond,\n"
           "another program's warp within about 50 ms.\n"
           "\n"
           "See man tethra.\n";
}

std::string VersionText(const std::string& version) {
    return "tethra " + version + "\n";
}
