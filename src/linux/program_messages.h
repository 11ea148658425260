#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Every message tethra can write to standard error, one line each, in one
// place, so that the man page's DIAGNOSTICS can be held to them
// (tests/linux/program_messages_test.cpp). A {WORD} stands for a value
// filled in when the message is written; the man page shows it as an
// italic WORD.

// Start-up: the display and what the server lacks.
inline constexpr std::string_view NoDisplayMessage = "tethra: no X display (DISPLAY is not set)";
inline constexpr std::string_view NoDisplayWaylandMessage =
    "tethra: no X display (DISPLAY is not set); this is a Wayland session, and Wayland compositors do not let "
    "programs move the pointer";
// A {DISPLAY} or {REASON} is echoed as EchoText gives it, in quotation marks.
inline constexpr std::string_view CannotOpenMessage = "tethra: cannot open the X display {DISPLAY}";
inline constexpr std::string_view CannotOpenWaylandMessage =
    "tethra: cannot open the X display {DISPLAY}; this is a Wayland session, and Wayland compositors do not let "
    "programs move the pointer";
inline constexpr std::string_view DisplayRefusedMessage =
    "tethra: the X display {DISPLAY} refused the connection: {REASON}";
inline constexpr std::string_view NoXInput2Message =
    "tethra: the X server has no XInput2 raw motion; reading the pointer every 1 ms";
inline constexpr std::string_view NoRandrMessage =
    "tethra: the X server has no RandR; 0 0 is the root window's top-left corner, and the stop window is centred "
    "on the whole screen";
inline constexpr std::string_view NoXFixesMessage =
    "tethra: the X server has no XFixes 5 pointer barriers; a mouse pushed past an edge crosses it before it is "
    "put back";

// While it runs. The lost connection is written from Xlib's I/O error
// handler with write(2), so it is a plain array with its line feed.
inline constexpr char ConnectionLostMessage[] = "tethra: lost the connection to the X display\n";
inline constexpr std::string_view RequestFailedMessage = "tethra: X request {MAJOR}.{MINOR} failed ({ERROR}); going on";
inline constexpr std::string_view BarrierRefusedMessage =
    "tethra: the X server refused a pointer barrier; a mouse pushed past an edge crosses it before it is put back";
inline constexpr std::string_view NoFontMessage =
    "tethra: no font for the label ({PATTERN}); the stop window shows none";
inline constexpr std::string_view NotShownMessage =
    "tethra: the window manager has not shown the stop window in {SECONDS} seconds; the pointer stays in its "
    "rectangle: stop tethra with Ctrl+C or kill {PID}";
inline constexpr std::string_view KeyCombinationHeldMessage =
    "tethra: another program holds Ctrl+Alt+Shift+Backspace (an earlier tethra, perhaps, which it then ends); close "
    "the stop window to end this one";
inline constexpr std::string_view MonitorGoneMessage =
    "tethra: warning: the monitor {NAME} is gone; the pointer stays in its last rectangle, {X} {Y} {WIDTH} {HEIGHT}";

// The command line's errors (status 2). A {WORD}, {OPTION} or {NAME} is
// echoed as EchoText gives it, in quotation marks.
inline constexpr std::string_view NoMonitorNameMessage =
    "tethra: --monitor needs the name of a monitor (tethra --list-monitors lists them)";
inline constexpr std::string_view WordAfterOptionMessage = "tethra: unexpected {WORD} after {OPTION}";
inline constexpr std::string_view WordAfterNameMessage = "tethra: unexpected {WORD} after the name of the monitor";
inline constexpr std::string_view UnknownOptionMessage = "tethra: unknown option {OPTION}";
inline constexpr std::string_view ParameterCountMessage =
    "tethra: a rectangle takes four parameters, X Y WIDTH HEIGHT, and this command line has {COUNT}";
inline constexpr std::string_view UnknownMonitorMessage =
    "tethra: no monitor is named {NAME}; the monitors are {NAMES}";

// Warnings: the program then runs exactly as it would without them.
inline constexpr std::string_view NoNumberMessage =
    "tethra: warning: {PARAMETER} {TEXT} holds no number; it reads as 0";
inline constexpr std::string_view PartNumberMessage =
    "tethra: warning: {PARAMETER} {TEXT} is not wholly a number; only {NUMBER} is read, as {VALUE}";
inline constexpr std::string_view NoRestingColumnMessage =
    "tethra: warning: X {X} and WIDTH {WIDTH} leave no column where the pointer can rest; it will be pushed to "
    "and fro";
inline constexpr std::string_view NoRestingRowMessage =
    "tethra: warning: Y {Y} and HEIGHT {HEIGHT} leave no row where the pointer can rest; it will be pushed to and "
    "fro";
inline constexpr std::string_view OffMonitorsMessage =
    "tethra: warning: the rectangle {X} {Y} {WIDTH} {HEIGHT} covers no pixel of any monitor; the pointer will be "
    "held at the screen's edge";
inline constexpr std::string_view OutOfRangeMessage =
    "tethra: warning: {PARAMETER} {TEXT} is outside the 32-bit range; it reads as {VALUE}";
inline constexpr std::string_view WholeDesktopMessage =
    "tethra: warning: the rectangle {X} {Y} {WIDTH} {HEIGHT} holds every pixel of every monitor; the pointer is "
    "free to go anywhere";
inline constexpr std::string_view OnePastMonitorMessage =
    "tethra: warning: the rectangle {X} {Y} {WIDTH} {HEIGHT} reaches one {PIXELS} past the monitor {NAME}, onto "
    "another; WIDTH and HEIGHT are the last pixel's offset, so the monitor alone is tethra {COMMAND}";
inline constexpr std::string_view OtherTethraMessage =
    "tethra: warning: another tethra (process {PID}) already keeps the pointer in on this display; the two will "
    "pull it between their rectangles";

// GNOME on Wayland, where the shell's extension tethra@tethra confines the
// pointer. Those up to XwaylandOutsideMessage end the run with status 1
// before anything starts, the GNOME Shell ones by what keeps the extension
// from running: a {VERSION} is GNOME Shell's, an {ERROR} the shell's own
// text for the extension, a {STATE} its state as the shell numbers it; a
// {PID} is the process that holds the confinement, as the extension names
// it; a GnomeFailedMessage {ERROR} is the bus's message.
inline constexpr std::string_view GnomeNotInstalledMessage =
    "tethra: GNOME on Wayland lets only the shell confine the pointer, through tethra's extension tethra@tethra, "
    "which is not installed: install the tethra package, log out and in again, then run gnome-extensions enable "
    "tethra@tethra";
inline constexpr std::string_view GnomeInstalledDuringSessionMessage =
    "tethra: tethra's GNOME Shell extension tethra@tethra was installed after the shell started, and the shell "
    "loads new extensions only when it starts: log out and in again, then run gnome-extensions enable tethra@tethra";
inline constexpr std::string_view GnomeDisabledMessage =
    "tethra: tethra's GNOME Shell extension tethra@tethra is disabled: run gnome-extensions enable tethra@tethra "
    "(it starts at once), then tethra again";
inline constexpr std::string_view GnomeExtensionErrorMessage =
    "tethra: tethra's GNOME Shell extension tethra@tethra failed in GNOME Shell {VERSION}: {ERROR}";
inline constexpr std::string_view GnomeOutOfDateMessage =
    "tethra: tethra's GNOME Shell extension tethra@tethra is out of date: it does not support GNOME Shell "
    "{VERSION}; install the tethra package made for it";
inline constexpr std::string_view GnomeExtensionStateMessage =
    "tethra: GNOME Shell {VERSION} does not run tethra's extension tethra@tethra (its state: {STATE}); "
    "gnome-extensions info tethra@tethra tells more";
inline constexpr std::string_view XwaylandOutsideMessage =
    "tethra: this X display is Xwayland, where no program outside the Wayland desktop can keep the pointer in: run "
    "tethra in a terminal of that desktop, with its WAYLAND_DISPLAY and session bus";
inline constexpr std::string_view CannotConfineMessage =
    "tethra: this Wayland desktop cannot be confined: it lets no program hold the pointer, and Xwayland moves only "
    "its own; tethra works on X11 and on GNOME with its extension";
inline constexpr std::string_view GnomeBusyMessage =
    "tethra: another tethra (process {PID}) already keeps the pointer in; on GNOME only one can";
inline constexpr std::string_view GnomeFailedMessage = "tethra: the GNOME Shell extension failed ({ERROR})";
inline constexpr std::string_view GnomeGoneMessage =
    "tethra: the GNOME Shell extension has gone (the screen locked or the extension disabled); the pointer is free "
    "until it is back";
inline constexpr std::string_view SessionBusLostMessage = "tethra: lost the connection to the session bus";
inline constexpr std::string_view SessionBusSilentMessage = "tethra: the session bus did not answer";
inline constexpr std::string_view GnomeNameTakenMessage =
    "tethra: org.tethra.Tethra on the session bus is held by process {PID}, not by GNOME Shell; tethra does not use "
    "it";
inline constexpr std::string_view GnomeShellEndedMessage = "tethra: GNOME Shell has ended; the pointer is free";

// KDE Plasma on Wayland, where tethra's KWin plugin confines the pointer
// through the same bus interface. A KWinRefusedMessage {ERROR} is the
// plugin's own line; a {PID} as for GNOME.
inline constexpr std::string_view KWinNotLoadedMessage =
    "tethra: KDE Plasma on Wayland lets only KWin confine the pointer, through tethra's KWin plugin, which KWin has "
    "not loaded: install the tethra-kwin package made for this KWin version, then log out and in again";
inline constexpr std::string_view KWinRefusedMessage = "tethra: tethra's KWin plugin refuses to confine: {ERROR}";
inline constexpr std::string_view KWinBusyMessage =
    "tethra: another tethra (process {PID}) already keeps the pointer in; on KDE Plasma only one can";
inline constexpr std::string_view KWinGoneMessage =
    "tethra: tethra's KWin plugin has gone (unloaded); the pointer is free until it is back";
inline constexpr std::string_view KWinNameTakenMessage =
    "tethra: org.tethra.Tethra on the session bus is held by process {PID}, not by KWin; tethra does not use it";
inline constexpr std::string_view KWinEndedMessage = "tethra: KWin has ended; the pointer is free";

inline constexpr std::string_view ProgramMessages[] = {
    NoDisplayMessage,
    NoDisplayWaylandMessage,
    CannotOpenMessage,
    CannotOpenWaylandMessage,
    NoXInput2Message,
    NoRandrMessage,
    std::string_view(ConnectionLostMessage, sizeof ConnectionLostMessage - 2),
    RequestFailedMessage,
    NoFontMessage,
    MonitorGoneMessage,
    NoMonitorNameMessage,
    WordAfterOptionMessage,
    WordAfterNameMessage,
    UnknownMonitorMessage,
    NoNumberMessage,
    PartNumberMessage,
    NoRestingColumnMessage,
    NoRestingRowMessage,
    OffMonitorsMessage,
    OutOfRangeMessage,
    WholeDesktopMessage,
    OtherTethraMessage,
    GnomeNotInstalledMessage,
    GnomeInstalledDuringSessionMessage,
    GnomeDisabledMessage,
    GnomeExtensionErrorMessage,
    GnomeOutOfDateMessage,
    GnomeExtensionStateMessage,
    XwaylandOutsideMessage,
    CannotConfineMessage,
    GnomeBusyMessage,
    GnomeFailedMessage,
    GnomeGoneMessage,
    SessionBusLostMessage,
    NoXFixesMessage,
    BarrierRefusedMessage,
    NotShownMessage,
    OnePastMonitorMessage,
    UnknownOptionMessage,
    ParameterCountMessage,
    KeyCombinationHeldMessage,
    SessionBusSilentMessage,
    GnomeNameTakenMessage,
    GnomeShellEndedMessage,
    DisplayRefusedMessage,
    KWinNotLoadedMessage,
    KWinRefusedMessage,
    KWinBusyMessage,
    KWinGoneMessage,
    KWinNameTakenMessage,
    KWinEndedMessage,
};

// The message with each {WORD} replaced by the next of values, in order. A
// placeholder with no value left stays as it is.
std::string FillMessage(std::string_view message, std::initializer_list<std::string_view> values);

// Writes line on standard error, with its line feed: every message above
// but the lost connection's goes out here.
void PrintLine(std::string_view line);
