#pragma once

#include <string>

// Which of its command lines tethra was given. The named forms are known
// only by argv[1], byte for byte, in their long and their usual short or
// joined spellings (-h, -V, --monitor=NAME); every other command line is a
// rectangle, read as tethra.exe reads it, so "-100 0 50 50" stays a
// rectangle and "--Monitor" is one parameter (the usage text).
enum class CommandForm { Rectangle, ListMonitors, Monitor, Help, Version, Error };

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
