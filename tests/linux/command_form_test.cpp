#include "linux/command_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "linux/usage_text.h"

namespace {

struct FormCase {
    std::vector<std::string> arguments;  // argv[1..]
    CommandForm form;
    std::string monitorName;
    std::string errorLine;
};

CommandChoice Choose(const std::vector<std::string>& arguments) {
    std::vector<const char*> argv{"tethra"};
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    argv.push_back(nullptr);
    return ChooseCommandForm(static_cast<int>(argv.size() - 1), argv.data());
}

TEST(ChooseCommandForm, KnowsTheNamedFormsOnlyByTheWholeFirstArgument) {
    const std::string DP1 = "DP-1";
    const FormCase rows[] = {
        {{}, CommandForm::Rectangle, "", ""},
        {{"0", "0", "1919", "1079"}, CommandForm::Rectangle, "", ""},
        {{"-100", "0", "50", "50"}, CommandForm::Rectangle, "", ""},
        {{"--Monitor=DP-1"}, CommandForm::Rectangle, "", ""},
        {{"--monitor-DP-1"}, CommandForm::Rectangle, "", ""},
        {{"--Monitor", "DP-1"}, CommandForm::Rectangle, "", ""},
        {{"--help "}, CommandForm::Rectangle, "", ""},
        {{" --help"}, CommandForm::Rectangle, "", ""},
        {{"-H"}, CommandForm::Rectangle, "", ""},
        {{"-v"}, CommandForm::Rectangle, "", ""},
        {{"--h"}, CommandForm::Rectangle, "", ""},
        {{"-h "}, CommandForm::Rectangle, "", ""},
        {{"-help"}, CommandForm::Rectangle, "", ""},
        {{"-hV"}, CommandForm::Rectangle, "", ""},
        {{"0", "--help"}, CommandForm::Rectangle, "", ""},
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
    for (const FormCase& row : rows) {
        std::string trace;
        for (const std::string& argument : row.arguments) {
            trace += "[" + argument + "]";
        }
        SCOPED_TRACE(trace);
        const CommandChoice choice = Choose(row.arguments);
        EXPECT_EQ(choice.form, row.form);
        EXPECT_EQ(choice.monitorName, row.monitorName);
        EXPECT_EQ(choice.errorLine, row.errorLine);
    }
}

TEST(ChooseCommandForm, EchoesALongNameAfterTheMonitorCut) {
    const CommandChoice choice = Choose({"--monitor", "DP-1", std::string(100000, 'x')});
    EXPECT_EQ(choice.errorLine, "tethra: unexpected \"" + std::string(64, 'x') + "\"... after the name of the monitor");
}

TEST(HelpText, FollowsTheUsageWithHowToStopAndTheShortSpellings) {
    const std::string help = NativeUsageText() + HelpText();
    EXPECT_EQ(help.find("1920 1080"), std::string::npos);
    for (const char* needed :
         {"Alt+F4", "Mod+Shift+Q", "Ctrl+C", "kill", "fvwm3's", "-h is --help", "-V is --version", "--monitor=NAME",
          "xrandr --listmonitors", "man tethra", "A mouse stops at the edges", "XFixes 5", "is put back"}) {
        EXPECT_NE(HelpText().find(needed), std::string::npos) << needed;
    }
    for (std::size_t at = 0, next = 0; at < help.size(); at = next + 1) {
        next = help.find('\n', at);
        ASSERT_NE(next, std::string::npos) << "the text ends in a line feed";
        EXPECT_LE(next - at, 80U) << help.substr(at, next - at);
    }
}

TEST(VersionText, IsTheNameAndTheVersion) {
    EXPECT_EQ(VersionText("1.0.0"), "tethra 1.0.0\n");
}

}  // namespace
