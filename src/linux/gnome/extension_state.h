#pragma once

#include <optional>
#include <string>
#include <vector>

// Why GNOME Shell runs without tethra's extension on the session bus, from
// what the shell reports of it (org.gnome.Shell.Extensions) and, since the
// shell knows nothing of an extension installed after it started, from the
// extension folders on disk.

inline constexpr char ExtensionUuid[] = "tethra@tethra";

// GetExtensionInfo's "state", as GNOME Shell numbers it.
enum class ShellExtensionState {
    Enabled = 1,
    Disabled = 2,
    Error = 3,
    OutOfDate = 4,
    Downloading = 5,
    Initialized = 6,  // loaded, never enabled
    Uninstalled = 99,
};

struct GnomeExtensionFacts {
    bool shellAnswered;        // GetExtensionInfo answered at all
    std::optional<int> state;  // empty: the shell does not know the extension
    std::string error;         // the shell's error text for it, if any
    std::string shellVersion;  // GNOME Shell's version ("43.9")
    bool onDisk;               // a folder of the extension with its metadata.json (ExtensionFolders)
};

// The folders where GNOME Shell looks for tethra@tethra, the user's first:
// XDG_DATA_HOME (or HOME/.local/share) and each of XDG_DATA_DIRS (or
// /usr/local/share:/usr/share), each with gnome-shell/extensions/tethra@tethra.
// An unset or empty variable is passed as nullptr or "".
std::vector<std::string> ExtensionFolders(const char* dataHome, const char* home, const char* dataDirs);

// The one line for standard error (the run ends with status 1): not
// installed, installed during the session, disabled, in error or out of
// date, or else the state the shell gives.
std::string GnomeExtensionLine(const GnomeExtensionFacts& facts);
