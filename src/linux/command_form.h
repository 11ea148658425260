#pragma once

#include <string>

// Which of its command lines tethra was given. The named forms are known
// only by argv[1], byte for byte, in their long and their usual short or
// joined spellings (-h, -V, --monitor=NAME); every other command line is a
// rectangle, read as tethra.exe reads it, so "-100 0 50 50" stays a
// rectangle. Its parameters are counted as the reading counts them, in the
// ArgumentText that start-up has set from the same argv: none at all is the
// usage text (Usage), one to three are an Error. So is an argument that
// looks like an option no form has ("--monitors", "-l", "--Monitor"): a "-"
// or "--" and a letter, which the number reading never reads as a number,
// and not one of the forms' own spellings. tethra.exe knows neither error.
enum class CommandForm { Rectangle, Usage, ListMonitors, Monitor, Help, Version, Error };

struct CommandChoice {
    CommandForm form;
    std::string monitorName;  // Monitor: the name as it was given
    std::string errorLine;    // Error: the line for standard error
};

inline constexpr char ListMonitorsOption[] = "--list-monitors";
inline constexpr char MonitorOption[] = "--monitor";
inline constexpr char MonitorJoinedOption[] = "--monitor=";
inline constexpr char HelpOption[] = "--help";
inline constexpr char HelpShortOption[] = "-h";
inline constexpr char VersionOption[] = "--version";
inline constexpr char VersionShortOption[] = "-V";

CommandChoice ChooseCommandForm(int argc, const char* const* argv);

// What --help prints after the usage text.
std::string HelpText();

// What --version prints: "tethra VERSION" and a line feed.
std::string VersionText(const std::string& version);
