/*
 * Holds the table of program messages, the man page and the help text to one another. The man page
 * is read as troff source: one reader collects the tags of DIAGNOSTICS, another the bold examples
 * below each tag, and both write italic values as {WORD} to match the table. The examples are then
 * run through the functions that warn, and LinePattern checks what comes out against the table's
 * line. The last tests cover printing a line and filling in its values.
 */
#include "linux/program_messages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "linux/command_form.h"
#include "linux/command_line_warnings.h"

namespace {

// The lines of the man page's DIAGNOSTICS as the program writes them: each
// is the tag of a .TP paragraph, set in bold with its values in italics
// (\fIWORD\fP), which here become the table's {WORD}.
std::set<std::string> ManPageDiagnostics(const std::string& page) {
    std::istringstream lines(page);
    std::set<std::string> found;
    std::string line;
    bool inSection = false;
    bool tagNext = false;
    while (std::getline(lines, line)) {
        if (line.rfind(".SH", 0) == 0) {
            // Any other .SH heading ends the section, while a .SS subheading does not start with
            // .SH and leaves it open.
            inSection = line == ".SH DIAGNOSTICS";
            continue;
        }
        if (!inSection) {
            continue;
        }
        if (line == ".TP") {
            tagNext = true;
            continue;
        }
        // Only the line straight after .TP can be a tag; the reset at the end of the loop keeps
        // later bold lines of the paragraph out of the set.
        if (tagNext && line.rfind(".B ", 0) == 0) {
            std::string tag = line.substr(3);
            if (tag.size() >= 2 && tag.front() == '"' && tag.back() == '"') {
                tag = tag.substr(1, tag.size() - 2);
            }
            // Turns \fIMAJOR\fP into {MAJOR}. The value may hold no backslash, so one with an
            // escape inside would stay as it is.
            tag = std::regex_replace(tag, std::regex(R"(\\fI([^\\]*)\\fP)"), "{$1}");
            tag = std::regex_replace(tag, std::regex(R"(\\\(dq)"), "\"");
            tag = std::regex_replace(tag, std::regex(R"(\\-)"), "-");
            tag = std::regex_replace(tag, std::regex(R"(\\&)"), "");
            // Has to come last, since the backslash it makes could be read as the start of another
            // escape: \e- would end up as - instead of \-.
            tag = std::regex_replace(tag, std::regex(R"(\\e)"), "\\");
            found.insert(tag);
        }
        tagNext = false;
    }
    return found;
}

std::string ManPage() {
    std::ifstream file(TETHRA_MAN_PAGE);
    std::stringstream page;
    page << file.rdbuf();
    return page.str();
}

// Drops font changes altogether, so a caller that wants italic values as {WORD} has to convert
// them first.
std::string Unescaped(std::string text) {
    text = std::regex_replace(text, std::regex(R"(\\f[BIRP])"), "");
    text = std::regex_replace(text, std::regex(R"(\\\(dq)"), "\"");
    text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
    text = std::regex_replace(text, std::regex(R"(\\[~ ])"), " ");
    return std::regex_replace(text, std::regex(R"(\\&)"), "");
}

// Each DIAGNOSTICS line with the examples its paragraph sets in bold, after
// the tag.
std::map<std::string, std::vector<std::string>> DiagnosticExamples(const std::string& page) {
    std::map<std::string, std::vector<std::string>> examples;
    // The section has to exist: without it find gives npos, and substr throws std::out_of_range.
    std::istringstream lines(page.substr(page.find(".SH DIAGNOSTICS")));
    std::string line;
    std::string tag;
    bool tagNext = false;
    while (std::getline(lines, line)) {
        // The text was cut at the section's own heading, so that heading is the first line read
        // and must not end the loop.
        if (line.rfind(".SH", 0) == 0 && line != ".SH DIAGNOSTICS") {
            break;
        }
        if (line == ".TP") {
            tagNext = true;
            continue;
        }
        if (tagNext) {
            tag = std::regex_replace(line, std::regex(R"re(^\.B "(.*)"$)re"), "$1");
            tag = Unescaped(std::regex_replace(tag, std::regex(R"(\\fI([^\\]*)\\fP)"), "{$1}"));
            tagNext = false;
            continue;
        }
        // .B sets its whole line in bold, .BR its first argument.
        std::smatch bold;
        if (std::regex_match(line, bold, std::regex(R"re(^\.B (.*)$)re")) ||
            std::regex_match(line, bold, std::regex(R"re(^\.BR (\S+).*)re"))) {
            // An entry is made only when there is an example to put in it, so a tag without
            // examples is missing from the map, and an entry that exists is never empty.
            examples[tag].push_back(Unescaped(bold[1].str()));
        }
    }
    return examples;
}

// A line of the table as a pattern: each {WORD} stands for anything.
std::regex LinePattern(std::string_view line) {
    std::string pattern;
    for (std::size_t at = 0; at < line.size(); ++at) {
        if (line[at] == '{') {
            // Jumps to the closing brace, and the loop's own step then moves past it. Each {
            // therefore needs its }.
            at = line.find('}', at);
            pattern += ".*";
        } else {
            // Messages contain parentheses, dots and question marks that must match as themselves,
            // so "({ERROR})" becomes "\(.*\)".
            if (std::strchr(".^$|()[]*+?\\", line[at]) != nullptr) {
                pattern += '\\';
            }
            pattern += line[at];
        }
    }
    return std::regex(pattern);
}

TEST(ProgramMessages, AreTheManPagesDiagnostics) {
    const std::set<std::string> documented = ManPageDiagnostics(ManPage());
    const std::set<std::string> written(std::begin(ProgramMessages), std::end(ProgramMessages));
    // The set drops repeated lines, so a smaller size than the table's means a duplicate.
    ASSERT_EQ(written.size(), std::size(ProgramMessages)) << "a line is in the table twice";
    for (const std::string& line : written) {
        EXPECT_TRUE(documented.count(line)) << "not in the man page's DIAGNOSTICS: " << line;
    }
    // The other direction, without which a line removed from the program could stay in the man
    // page unnoticed.
    for (const std::string& line : documented) {
        EXPECT_TRUE(written.count(line)) << "the man page lists a line the program does not write: " << line;
    }
}

TEST(ProgramMessages, TheManPagesExamplesGetTheirWarning) {
    const std::map<std::string, std::vector<std::string>> examples = DiagnosticExamples(ManPage());
    for (const std::string_view line : {NoNumberMessage, PartNumberMessage, OutOfRangeMessage}) {
        SCOPED_TRACE(line);
        ASSERT_TRUE(examples.count(std::string(line)));
        ASSERT_FALSE(examples.at(std::string(line)).empty());
        for (const std::string& example : examples.at(std::string(line))) {
            // Widens byte by byte, which is right only for ASCII, so the examples in the man page
            // have to stay ASCII.
            const std::u16string parameter(example.begin(), example.end());
            const std::optional<std::string> warning = ParameterWarning("X", parameter);
            // Tests the optional first, so an example that gives no warning fails with its text
            // instead of reading an empty value.
            EXPECT_TRUE(warning && std::regex_match(*warning, LinePattern(line))) << example;
        }
    }
    // A rectangle's warning, on the one 1280 x 1024 monitor its paragraph
    // names.
    const std::vector<Monitor> screen = {Monitor{ScreenMonitorName, PixelRect{0, 0, 1280, 1024}, false}};
    const std::string whole(WholeDesktopMessage);
    ASSERT_TRUE(examples.count(whole));
    std::istringstream numbers(examples.at(whole).front());
    TrapArea area{};
    // Reading fails if the example has fewer than four numbers, which would otherwise leave part
    // of the area at zero.
    ASSERT_TRUE(numbers >> area.X >> area.Y >> area.WIDTH >> area.HEIGHT);
    const std::vector<std::string> warnings = AreaWarnings(area, screen, Position{0, 0});
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_TRUE(std::regex_match(warnings[0], LinePattern(WholeDesktopMessage)));

    // The one-pixel warning's command, on the 1280 x 1024 monitor left of
    // the primary one that its paragraph names.
    const std::vector<Monitor> desk = {Monitor{"HDMI-1", PixelRect{1280, 0, 3200, 1080}, true},
                                       Monitor{"DP-1", PixelRect{0, 0, 1280, 1024}, false}};
    const std::string onePast(OnePastMonitorMessage);
    ASSERT_TRUE(examples.count(onePast));
    std::istringstream command(examples.at(onePast).front());
    std::string name;
    // This example is a whole command, so the program's name is read before the numbers. All four
    // numbers overwrite the area left from the rectangle above.
    ASSERT_TRUE(command >> name >> area.X >> area.Y >> area.WIDTH >> area.HEIGHT);
    EXPECT_EQ(name, "tethra");
    // The origin is the corner of HDMI-1, which puts the left edge of DP-1 at 0 - 1280 = -1280 in
    // the example's numbers.
    const std::vector<std::string> told = AreaWarnings(area, desk, Position{1280, 0});
    ASSERT_EQ(told.size(), 1U);
    EXPECT_TRUE(std::regex_match(told[0], LinePattern(OnePastMonitorMessage))) << told[0];
}

TEST(ProgramMessages, TheManPageAndTheHelpNameTheSameCloseKeys) {
    // The two texts break their lines in different places, so each run of white space becomes one
    // space before they are compared.
    const auto flattened = [](const std::string& text) { return std::regex_replace(text, std::regex(R"(\s+)"), " "); };
    const std::string page = ManPage();
    const std::size_t stopping = page.find(".SS Stopping");
    ASSERT_NE(stopping, std::string::npos);
    // Takes the text up to the next .SH. If none followed, the count worked out from npos would
    // still reach past the end, and substr would take the rest.
    const std::string man =
        flattened(Unescaped(std::regex_replace(page.substr(stopping, page.find(".SH", stopping) - stopping),
                                               std::regex(R"(^\.[A-Z]+ )"), "")));
    const std::string help = flattened(HelpText());
    std::smatch keys;
    // Picks the help's parenthesis that starts with "(Mod+" and ends with "binds none)"; the man
    // page has to contain it word for word.
    ASSERT_TRUE(std::regex_search(help, keys, std::regex(R"(\(Mod\+[^)]*binds none\))"))) << help;
    EXPECT_NE(man.find(keys.str()), std::string::npos) << keys.str() << "\nnot in\n" << man;
}

TEST(ProgramMessages, AreOneLineEachAndNameTheProgram) {
    for (const std::string_view line : ProgramMessages) {
        EXPECT_EQ(line.rfind("tethra: ", 0), 0U) << line;
        EXPECT_EQ(line.find('\n'), std::string_view::npos) << line;
    }
    const std::string lost = ConnectionLostMessage;
    // The first line feed is also the last character, so this message brings its own ending,
    // unlike the table's lines, which hold none.
    EXPECT_EQ(lost.find('\n'), lost.size() - 1);
}

TEST(PrintLine, WritesTheLineAndItsLineFeedOnStandardError) {
    testing::internal::CaptureStderr();
    PrintLine("tethra: warning: one");
    // The length of 9 carries the zero byte through. The captured text is then 20 + 1 + 9 + 1 = 31
    // bytes, which shows that printing does not stop at the zero.
    PrintLine(std::string_view("two\0three", 9));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string("tethra: warning: one\ntwo\0three\n", 31));
}

TEST(FillMessage, PutsTheValuesInOrder) {
    EXPECT_EQ(FillMessage("tethra: X request {MAJOR}.{MINOR} failed ({ERROR}); going on", {"12", "0", "BadWindow"}),
              "tethra: X request 12.0 failed (BadWindow); going on");
    // With too few values the placeholder stays as written.
    EXPECT_EQ(FillMessage("no {A} here", {}), "no {A} here");
    // A value is not searched for placeholders after it is put in: {A} becomes the text {B}, and x
    // goes to the {B} of the original line.
    EXPECT_EQ(FillMessage("{A}{B}", {"{B}", "x"}), "{B}x");
    EXPECT_EQ(FillMessage("plain", {"unused"}), "plain");
}

}  // namespace
