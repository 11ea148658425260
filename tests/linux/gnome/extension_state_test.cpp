/*
 * Checks the two functions that deal with a GNOME Shell extension that is not running.
 * GnomeExtensionLine turns the shell's answer and the extension's presence on disk into one line
 * of advice; the tests compare whole lines, so a change of wording has to be made here too.
 * ExtensionFolders lists the places to look in and takes the environment's values as arguments, so
 * the test sets no variables.
 */
#include "linux/gnome/extension_state.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

const std::string NotInstalled =
    "tethra: GNOME on Wayland lets only the shell confine the pointer, through tethra's extension tethra@tethra, "
    "which is not installed: install the tethra package, log out and in again, then run gnome-extensions enable "
    "tethra@tethra";
const std::string DuringSession =
    "tethra: tethra's GNOME Shell extension tethra@tethra was installed after the shell started, and the shell "
    "loads new extensions only when it starts: log out and in again, then run gnome-extensions enable tethra@tethra";
const std::string Disabled =
    "tethra: tethra's GNOME Shell extension tethra@tethra is disabled: run gnome-extensions enable tethra@tethra "
    "(it starts at once), then tethra again";

// An empty error text is not passed through: the row for it expects "no error text" here, so that
// the line does not end in a bare colon.
std::string Failed(const std::string& version, const std::string& error) {
    return "tethra: tethra's GNOME Shell extension tethra@tethra failed in GNOME Shell " + version + ": " + error;
}

std::string OutOfDate(const std::string& version) {
    return "tethra: tethra's GNOME Shell extension tethra@tethra is out of date: it does not support GNOME Shell " +
           version + "; install the tethra package made for it";
}

// The state is text because it is either the shell's number, such as "5", or the word "unknown"
// when the shell gave no answer.
std::string State(const std::string& version, const std::string& state) {
    return "tethra: GNOME Shell " + version + " does not run tethra's extension tethra@tethra (its state: " + state +
           "); gnome-extensions info tethra@tethra tells more";
}

struct CauseCase {
    const char* name;
    // Empty both when the shell does not know the extension and when it did not answer;
    // shellAnswered tells the two apart.
    std::optional<int> state;
    const char* error;
    const char* version;
    std::string line;
    bool shellAnswered;
    // Decides between NotInstalled and DuringSession when the shell has no state for the extension
    // or reports 99. For state 2 the rows expect the same line either way.
    bool onDisk;
};

TEST(GnomeExtensionLineTest, TellsEachCauseAndWhatUndoesIt) {
    // name, state, error text, shell version, line; the shell answered, on disk
    const CauseCase rows[] = {
        // The shell knows nothing of it: on disk or not.
        {"not_installed", std::nullopt, "", "43.9", NotInstalled, true, false},
        {"installed_during_the_session", std::nullopt, "", "43.9", DuringSession, true, true},
        // Removed while the shell ran, perhaps installed again since.
        {"uninstalled", 99, "", "43.9", NotInstalled, true, false},
        {"uninstalled_then_installed", 99, "", "43.9", DuringSession, true, true},
        // Known: never enabled, or disabled; on disk or not, enabling is enough.
        {"initialized", 6, "", "43.9", Disabled, true, true},
        {"disabled", 2, "", "43.9", Disabled, true, true},
        {"disabled_folder_unseen", 2, "", "43.9", Disabled, true, false},
        // Enabled, not running: the shell's own text and version.
        {"error", 3, "TypeError: x is undefined", "43.9", Failed("43.9", "TypeError: x is undefined"), true, true},
        {"error_without_text", 3, "", "43.9", Failed("43.9", "no error text"), true, true},
        {"out_of_date", 4, "", "45.2", OutOfDate("45.2"), true, true},
        {"out_of_date_no_version", 4, "", "", OutOfDate("(unknown)"), true, true},
        // Anything else the shell may say, and no answer at all.
        {"enabled_but_not_on_the_bus", 1, "", "43.9", State("43.9", "1"), true, true},
        {"downloading", 5, "", "43.9", State("43.9", "5"), true, false},
        {"no_answer", std::nullopt, "", "43.9", State("43.9", "unknown"), false, true},
        {"no_answer_no_version", std::nullopt, "", "", State("(unknown)", "unknown"), false, false},
    };
    for (const CauseCase& row : rows) {
        // The order here differs from the row's: the shell's answer comes first and the disk last.
        // Both are bool, so swapping them would still compile and show up only as wrong lines.
        const GnomeExtensionFacts facts{row.shellAnswered, row.state, row.error, row.version, row.onDisk};
        EXPECT_EQ(GnomeExtensionLine(facts), row.line) << row.name;
    }
}

TEST(ExtensionFoldersTest, AreTheUsersThenEachDataFoldersAsGnomeShellLooks) {
    // A std::string, not a literal, so that "/data" + below joins the two; two literals cannot be
    // added.
    const std::string below = "/gnome-shell/extensions/tethra@tethra";
    // A null pointer stands for an unset variable, and the first two rows expect an empty one to
    // count the same. A given dataHome replaces the folder under home, as in the row with /data
    // and /home/u; with neither, the list starts at the data folders.
    const struct {
        const char* dataHome;
        const char* home;
        const char* dataDirs;
        std::vector<std::string> folders;
    } rows[] = {
        {nullptr,
         "/home/u",
         nullptr,
         {"/home/u/.local/share" + below, "/usr/local/share" + below, "/usr/share" + below}},
        {"", "/home/u", "", {"/home/u/.local/share" + below, "/usr/local/share" + below, "/usr/share" + below}},
        {"/data", "/home/u", "/opt/a:/opt/b", {"/data" + below, "/opt/a" + below, "/opt/b" + below}},
        {nullptr, nullptr, "/opt/a", {"/opt/a" + below}},
        // Empty entries of XDG_DATA_DIRS stand for nothing.
        {"/data", nullptr, ":/opt/a::/opt/b:", {"/data" + below, "/opt/a" + below, "/opt/b" + below}},
    };
    for (const auto& row : rows) {
        // Comparing vectors also compares their order, so the user's folder has to come before the
        // data folders, and those have to keep the order of the variable.
        EXPECT_EQ(ExtensionFolders(row.dataHome, row.home, row.dataDirs), row.folders)
            << (row.dataHome ? row.dataHome : "(unset)") << " " << (row.dataDirs ? row.dataDirs : "(unset)");
    }
}

}  // namespace
