/*
 * Holds the table of lines the program can print against the DIAGNOSTICS section of its man page,
 * in both directions, so that neither can change alone. The page's tags are first turned from roff
 * markup into the table's own form, with {WORD} for each value. The other tests cover the form of
 * the lines, the filling in of values and the printing on standard error.
 */
#include "x11/program_lines.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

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
        // A heading is looked at before the section check, so that the next .SH also ends
        // DIAGNOSTICS.
        if (line.rfind(".SH", 0) == 0) {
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
        if (tagNext && line.rfind(".B ", 0) == 0) {
            std::string tag = line.substr(3);
            // Only the outer pair of quotes goes, and before \(dq is turned into a quote, so a
            // quote that belongs to the text is not taken for the pair.
            if (tag.size() >= 2 && tag.front() == '"' && tag.back() == '"') {
                tag = tag.substr(1, tag.size() - 2);
            }
            tag = std::regex_replace(tag, std::regex(R"(\\fI([^\\]*)\\fP)"), "{$1}");
            tag = std::regex_replace(tag, std::regex(R"(\\\(dq)"), "\"");
            tag = std::regex_replace(tag, std::regex(R"(\\-)"), "-");
            tag = std::regex_replace(tag, std::regex(R"(\\&)"), "");
            // \e comes last: done earlier, the backslash it leaves could join the next character,
            // and \e- would shrink to a bare hyphen.
            tag = std::regex_replace(tag, std::regex(R"(\\e)"), "\\");
            found.insert(tag);
        }
        // Only the line right after .TP can be a tag; later .B lines in the paragraph are passed
        // over.
        tagNext = false;
    }
    return found;
}

TEST(ProgramLines, AreTheManPagesDiagnostics) {
    std::ifstream file(TETHRA_MAN_PAGE);
    ASSERT_TRUE(file) << TETHRA_MAN_PAGE;
    std::stringstream page;
    page << file.rdbuf();
    const std::set<std::string> documented = ManPageDiagnostics(page.str());
    const std::set<std::string> written(std::begin(ProgramLines), std::end(ProgramLines));
    // The set drops duplicates, so a smaller size than the table's shows a repeated line.
    ASSERT_EQ(written.size(), std::size(ProgramLines)) << "a line is in the table twice";
    for (const std::string& line : written) {
        EXPECT_TRUE(documented.count(line)) << "not in the man page's DIAGNOSTICS: " << line;
    }
    for (const std::string& line : documented) {
        EXPECT_TRUE(written.count(line)) << "the man page lists a line the program does not write: " << line;
    }
}

TEST(ProgramLines, AreOneLineEachAndNameTheProgram) {
    for (const std::string_view line : ProgramLines) {
        EXPECT_EQ(line.rfind("tethra: ", 0), 0U) << line;
        EXPECT_EQ(line.find('\n'), std::string_view::npos) << line;
    }
    const std::string lost = ConnectionLostLine;
    // The first line feed found is the last character: unlike the table's lines, this one carries
    // its own.
    EXPECT_EQ(lost.find('\n'), lost.size() - 1);
}

TEST(PrintLine, WritesTheLineAndItsLineFeedOnStandardError) {
    testing::internal::CaptureStderr();
    PrintLine("tethra: warning: one");
    // The length is given because a plain C string would end at the zero byte; the output must
    // keep it.
    PrintLine(std::string_view("two\0three", 9));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string("tethra: warning: one\ntwo\0three\n", 31));
}

TEST(FillLine, PutsTheValuesInOrder) {
    EXPECT_EQ(FillLine("tethra: X request {MAJOR}.{MINOR} failed ({ERROR}); going on", {"12", "0", "BadWindow"}),
              "tethra: X request 12.0 failed (BadWindow); going on");
    EXPECT_EQ(FillLine("no {A} here", {}), "no {A} here");
    // Values are put in by position and not scanned again: the {B} that replaces {A} stays, and x
    // goes to the real {B}.
    EXPECT_EQ(FillLine("{A}{B}", {"{B}", "x"}), "{B}x");
    EXPECT_EQ(FillLine("plain", {"unused"}), "plain");
}

}  // namespace
