/*
 * Explains in one line why the extension is not running. ExtensionFolders lists the places on disk
 * to look in, and GnomeExtensionLine weighs what was found there against the shell's own answer.
 * The disk counts only when the shell has answered that it does not know the extension or has it
 * as uninstalled.
 */
#include "linux/gnome/extension_state.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "linux/program_messages.h"

std::vector<std::string> ExtensionFolders(const char* dataHome, const char* home, const char* dataDirs) {
    const std::string below = std::string("/gnome-shell/extensions/") + ExtensionUuid;
    std::vector<std::string> folders;
    if (dataHome != nullptr && *dataHome != '\0') {
        folders.push_back(dataHome + below);
    } else if (home != nullptr && *home != '\0') {
        folders.push_back(std::string(home) + "/.local/share" + below);
    }
    const std::string_view dirs = dataDirs != nullptr && *dataDirs != '\0' ? std::string_view(dataDirs)
                                                                           : "/usr/local/share:/usr/share";
    std::size_t at = 0;
    // "/a::/b" gives /a, skips the empty entry between the colons, then gives /b. The last entry
    // has no colon, so its end is the text's size, and the step past it ends the loop.
    while (at <= dirs.size()) {
        const std::size_t colon = std::min(dirs.find(':', at), dirs.size());
        if (colon > at) {
            folders.push_back(std::string(dirs.substr(at, colon - at)) + below);
        }
        at = colon + 1;
    }
    return folders;
}

std::string GnomeExtensionLine(const GnomeExtensionFacts& facts) {
    const std::string version = facts.shellVersion.empty() ? "(unknown)" : facts.shellVersion;
    // The shell learns of extensions only when it starts: one that it does
    // not know, or knows as removed, but that lies on disk came after it.
    if (facts.shellAnswered && (!facts.state || *facts.state == static_cast<int>(ShellExtensionState::Uninstalled))) {
        return std::string(facts.onDisk ? GnomeInstalledDuringSessionMessage : GnomeNotInstalledMessage);
    }
    // An answer without a state has returned above, so past this line the state is set and can be
    // read.
    if (!facts.shellAnswered || !facts.state) {
        return FillMessage(GnomeExtensionStateMessage, {version, "unknown"});
    }
    switch (static_cast<ShellExtensionState>(*facts.state)) {
    case ShellExtensionState::Disabled:
    case ShellExtensionState::Initialized:
        return std::string(GnomeDisabledMessage);
    case ShellExtensionState::Error:
        return FillMessage(GnomeExtensionErrorMessage, {version, facts.error.empty() ? "no error text" : facts.error});
    case ShellExtensionState::OutOfDate:
        return FillMessage(GnomeOutOfDateMessage, {version});
    // Enabled, Downloading and numbers the enum does not name end here, told by number: 5 is shown
    // as "5".
    default:
        return FillMessage(GnomeExtensionStateMessage, {version, std::to_string(*facts.state)});
    }
}
