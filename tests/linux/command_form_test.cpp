/*
 * Checks how a command line is sorted into one of the program's forms, or into an error with its
 * exact message. Choose repeats the start-up order: the arguments are joined, ArgumentText is set
 * from them, and ChooseCommandForm is then called with the same arguments. ExpectChoices runs a
 * table of such cases and compares form, monitor name and error line. The last tests hold the echo
 * of very long arguments to a fixed length and check the contents and line widths of the help and
 * version texts.
 */
#include "linux/command_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "linux/argument_text.h"
#include "linux/usage_text.h"
#include "params/command_line.h"
#include "params/process_values.h"

namespace {

struct FormCase {
    std::vector<std::string> arguments;  // argv[1..]
    CommandForm form;
    // Empty for a form other than Monitor, but also for --monitor= and for --monitor with an empty
    // argument, so the form and not this field tells whether a monitor was asked for.
    std::string monitorName;
    std::string errorLine;
};

// As start-up chooses: the ArgumentText set from the same argv first.
CommandChoice Choose(const std::vector<std::string>& arguments) {
    std::vector<const char*> argv{"tethra"};
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    // The C rules for main end argv with a null pointer, which argc leaves out; hence the minus
    // one below. For no arguments the vector holds two entries and argc is 1.
    argv.push_back(nullptr);
    const int argc = static_cast<int>(argv.size() - 1);
    const std::u16string commandLine = WindowsCommandLine(argc, argv.data());
    // The text and argv must come from the same arguments: the named forms go by whole arguments,
    // while the counting goes by the joined text, where "1 2 3" in one argument is three
    // parameters.
    ArgumentText = SkipProgramName(commandLine.c_str());
    CommandChoice choice = ChooseCommandForm(argc, argv.data());
    // Put back before commandLine goes out of scope, so the shared value cannot refer to a buffer
    // that is gone.
    ArgumentText = u"";
    return choice;
}

// The caller passes the quotes along with the text, since an option that was cut has its dots
// after the closing quote.
std::string Unknown(const std::string& echoed) {
    return "tethra: unknown option " + echoed;
}

std::string Count(int count) {
    return "tethra: a rectangle takes four parameters, X Y WIDTH HEIGHT, and this command line has " +
           std::to_string(count);
}

void ExpectChoices(const std::vector<FormCase>& rows) {
    for (const FormCase& row : rows) {
        std::string trace;
        for (const std::string& argument : row.arguments) {
            // The brackets show where arguments begin and end in a failure message: one empty
            // argument gives [], no argument gives nothing, and "1 2" differs from "1" "2".
            trace += "[" + argument + "]";
        }
        // Stays attached to the failures of this turn of the loop, those inside Choose included.
        SCOPED_TRACE(trace);
        const CommandChoice choice = Choose(row.arguments);
        EXPECT_EQ(choice.form, row.form);
        EXPECT_EQ(choice.monitorName, row.monitorName);
        EXPECT_EQ(choice.errorLine, row.errorLine);
    }
}

// A form is known by an exact match, or by the start --monitor= with the rest taken as the name,
// so --monitor==x names the monitor =x. A trailing blank makes "--help " an unknown option, but a
// leading one makes " --help" a plain parameter, and the complaint is then about the count. The
// word after --monitor is a name whatever it looks like, even --help.
TEST(ChooseCommandForm, KnowsTheNamedFormsOnlyByTheWholeFirstArgument) {
    const std::string DP1 = "DP-1";
    const std::vector<FormCase> rows = {
        {{}, CommandForm::Usage, "", ""},
        {{"0", "0", "1919", "1079"}, CommandForm::Rectangle, "", ""},
        {{"-100", "0", "50", "50"}, CommandForm::Rectangle, "", ""},
        // Look-alikes of the forms are options no form has, or a parameter.
        {{"--Monitor=DP-1"}, CommandForm::Error, "", Unknown("\"--Monitor=DP-1\"")},
        {{"--monitor-DP-1"}, CommandForm::Error, "", Unknown("\"--monitor-DP-1\"")},
        {{"--Monitor", "DP-1"}, CommandForm::Error, "", Unknown("\"--Monitor\"")},
        {{"--help "}, CommandForm::Error, "", Unknown("\"--help \"")},
        {{" --help"}, CommandForm::Error, "", Count(1)},
        {{"-H"}, CommandForm::Error, "", Unknown("\"-H\"")},
        {{"-v"}, CommandForm::Error, "", Unknown("\"-v\"")},
        {{"--h"}, CommandForm::Error, "", Unknown("\"--h\"")},
        {{"-h "}, CommandForm::Error, "", Unknown("\"-h \"")},
        {{"-help"}, CommandForm::Error, "", Unknown("\"-help\"")},
        {{"-hV"}, CommandForm::Error, "", Unknown("\"-hV\"")},
        {{"0", "--help"}, CommandForm::Error, "", Count(2)},
        {{"--version", "100", "100", "400", "300"},
         CommandForm::Error,
         "",
         "tethra: unexpected \"100\" after --version"},
        {{"--list-monitors"}, CommandForm::ListMonitors, "", ""},
        {{"--help"}, CommandForm::Help, "", ""},
        {{"-h"}, CommandForm::Help, "", ""},
        {{"--version"}, CommandForm::Version, "", ""},
        {{"-V"}, CommandForm::Version, "", ""},
        {{"--monitor=DP-1"}, CommandForm::Monitor, DP1, ""},
        {{"--monitor="}, CommandForm::Monitor, "", ""},
        {{"--monitor==x"}, CommandForm::Monitor, "=x", ""},
        {{"--monitor=--monitor", "DP-1"},
         CommandForm::Error,
         "",
         "tethra: unexpected \"DP-1\" after the name of the monitor"},
        {{"--monitor=DP-1", ""}, CommandForm::Error, "", "tethra: unexpected \"\" after the name of the monitor"},
        {{"-h", "x"}, CommandForm::Error, "", "tethra: unexpected \"x\" after -h"},
        {{"-V", "-h"}, CommandForm::Error, "", "tethra: unexpected \"-h\" after -V"},
        {{"--monitor", DP1}, CommandForm::Monitor, DP1, ""},
        {{"--monitor", ""}, CommandForm::Monitor, "", ""},
        {{"--monitor", "--help"}, CommandForm::Monitor, "--help", ""},
        {{"--monitor"},
         CommandForm::Error,
         "",
         "tethra: --monitor needs the name of a monitor (tethra --list-monitors lists them)"},
        {{"--monitor", DP1, "HDMI-1"},
         CommandForm::Error,
         "",
         "tethra: unexpected \"HDMI-1\" after the name of the monitor"},
        {{"--monitor", DP1, ""}, CommandForm::Error, "", "tethra: unexpected \"\" after the name of the monitor"},
        {{"--list-monitors", "x"}, CommandForm::Error, "", "tethra: unexpected \"x\" after --list-monitors"},
        {{"--help", "--version"}, CommandForm::Error, "", "tethra: unexpected \"--version\" after --help"},
        {{"--version", "\x1b[2J"}, CommandForm::Error, "", "tethra: unexpected \"\\x1b[2J\" after --version"},
    };
    ExpectChoices(rows);
}

// An unknown option is told before a wrong count: 0 -x 100 has three parameters, but the error
// names -x. With four or more parameters the form is Rectangle, whether or not they are numbers,
// so 1920px passes here. One to three are an error, and a line of nothing but blanks or empty
// arguments gives the usage text.
TEST(ChooseCommandForm, TellsTooFewParametersAndAnOptionNoFormHas) {
    const std::vector<FormCase> rows = {
        // Nothing at all, as the reading counts it: the usage text alone.
        {{""}, CommandForm::Usage, "", ""},
        {{"", ""}, CommandForm::Usage, "", ""},
        {{" "}, CommandForm::Usage, "", ""},
        {{"1"}, CommandForm::Error, "", Count(1)},
        {{"1", "2"}, CommandForm::Error, "", Count(2)},
        {{"1", "2", "3"}, CommandForm::Error, "", Count(3)},
        {{"1 2 3"}, CommandForm::Error, "", Count(3)},
        // An empty first argument counts for nothing, a tab is no blank.
        {{"", "0", "100", "100"}, CommandForm::Error, "", Count(3)},
        {{"0\t0\t1919\t1079"}, CommandForm::Error, "", Count(1)},
        {{"abc"}, CommandForm::Error, "", Count(1)},
        {{"0", "", "100", "100"}, CommandForm::Rectangle, "", ""},
        {{"1", "2", "3", "4"}, CommandForm::Rectangle, "", ""},
        {{"1 2 3 4"}, CommandForm::Rectangle, "", ""},
        // A "-" or "--" and a letter, anywhere, before the count.
        {{"--monitors"}, CommandForm::Error, "", Unknown("\"--monitors\"")},
        {{"-l"}, CommandForm::Error, "", Unknown("\"-l\"")},
        {{"--Monitor"}, CommandForm::Error, "", Unknown("\"--Monitor\"")},
        {{"--list-monitor"}, CommandForm::Error, "", Unknown("\"--list-monitor\"")},
        {{"-e5"}, CommandForm::Error, "", Unknown("\"-e5\"")},
        {{"0", "0", "100", "-l"}, CommandForm::Error, "", Unknown("\"-l\"")},
        {{"0", "-x", "100"}, CommandForm::Error, "", Unknown("\"-x\"")},
        {{"0", "0", "100", "100", "--verbose"}, CommandForm::Error, "", Unknown("\"--verbose\"")},
        {{"-l\x1b[2J"}, CommandForm::Error, "", Unknown("\"-l\\x1b[2J\"")},
        // Numbers stay numbers, and what is no option is a parameter.
        {{"-100", "-50", "-1e3", "-&H10"}, CommandForm::Rectangle, "", ""},
        {{"-.5", "-0", "+5", "-"}, CommandForm::Rectangle, "", ""},
        {{"--", "---x", "-1px", "-\u00e9"}, CommandForm::Rectangle, "", ""},
        {{"100", "100", "600", "1920px"}, CommandForm::Rectangle, "", ""},
        {{"-5"}, CommandForm::Error, "", Count(1)},
        // A form's own spelling after the first argument is no unknown
        // option: a parameter, counted and read.
        {{"0", "0", "100", "--help"}, CommandForm::Rectangle, "", ""},
        {{"0", "--monitor=DP-1", "100"}, CommandForm::Error, "", Count(3)},
    };
    ExpectChoices(rows);
}

TEST(ChooseCommandForm, EchoesALongOptionCut) {
    const CommandChoice choice = Choose({"--" + std::string(100000, 'x')});
    // The cut comes after 64 characters of the argument: the two dashes and 62 of the 100000 x.
    // Quotes and dots are not part of the 64.
    EXPECT_EQ(choice.errorLine, Unknown("\"--" + std::string(62, 'x') + "\"..."));
}

TEST(ChooseCommandForm, EchoesALongNameAfterTheMonitorCut) {
    const CommandChoice choice = Choose({"--monitor", "DP-1", std::string(100000, 'x')});
    // The same limit of 64 holds here, with the rest of the sentence going on after the dots.
    EXPECT_EQ(choice.errorLine, "tethra: unexpected \"" + std::string(64, 'x') + "\"... after the name of the monitor");
}

TEST(HelpText, FollowsTheUsageWithHowToStopAndTheShortSpellings) {
    const std::string help = NativeUsageText() + HelpText();
    EXPECT_EQ(help.find("1920 1080"), std::string::npos);
    for (const char* needed :
         {"Alt+F4", "Mod+Shift+Q", "Ctrl+C", "kill", "fvwm3's", "-h is --help", "-V is --version", "--monitor=NAME",
          "xrandr --listmonitors", "man tethra", "A mouse stops at the edges", "XFixes 5", "is put back",
          "Ctrl+Alt+Shift+Backspace", "on X11 and\nunder GNOME on Wayland"}) {
        // Searched in HelpText alone, so a word that stands just in the usage text does not count.
        // The line checks below take the two joined.
        EXPECT_NE(HelpText().find(needed), std::string::npos) << needed;
    }
    // Walks the text line by line: at is the start of a line and next its line feed. After the
    // last line feed at equals the size, which ends the loop.
    for (std::size_t at = 0, next = 0; at < help.size(); at = next + 1) {
        next = help.find('\n', at);
        // Must be an ASSERT: npos plus one wraps to 0, so going on without a final line feed would
        // start the walk over, with no end.
        ASSERT_NE(next, std::string::npos) << "the text ends in a line feed";
        // The width is counted in bytes, without the line feed; a character outside ASCII would
        // count more than once.
        EXPECT_LE(next - at, 80U) << help.substr(at, next - at);
    }
}

TEST(VersionText, IsTheNameAndTheVersion) {
    EXPECT_EQ(VersionText("1.1.0"), "tethra 1.1.0\n");
}

}  // namespace
