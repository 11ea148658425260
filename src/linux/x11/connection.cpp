#include "linux/x11/connection.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/Xrandr.h>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "linux/x11/failed_request.h"
#include "linux/program_messages.h"
#include "linux/x11/display_decision.h"

namespace {

static_assert(CreatePointerBarrierRequest == X_XFixesCreatePointerBarrier);
static_assert(DestroyPointerBarrierRequest == X_XFixesDestroyPointerBarrier);

Window watchedWindow = None;
bool watchedWindowLost = false;
int xfixesOpcode = -1;
bool barrierRefusalTold = false;
bool (*desktopEnded)() = nullptr;

int OnConnectionLost(Display*) {
    // Xlib must not be used again; write(2) needs nothing of the process.
    if (desktopEnded == nullptr || !desktopEnded()) {
        const ssize_t ignored = write(STDERR_FILENO, ConnectionLostMessage, sizeof(ConnectionLostMessage) - 1);
        static_cast<void>(ignored);
    }
    _exit(1);
}

int OnRequestFailed(Display* display, XErrorEvent* error) {
    if ((error->error_code == BadWindow || error->error_code == BadDrawable) && error->resourceid == watchedWindow) {
        watchedWindowLost = true;
        return 0;
    }
    switch (ClassifyFailedRequest(error->request_code, error->minor_code, xfixesOpcode)) {
    case FailedRequest::BarrierRefused:
        if (!barrierRefusalTold) {
            barrierRefusalTold = true;
            PrintLine(BarrierRefusedMessage);
        }
        return 0;
    case FailedRequest::RefusedBarrierRemoved:
        return 0;
    case FailedRequest::Other:
        break;
    }
    if (desktopEnded != nullptr && desktopEnded()) {
        _exit(1);
    }
    char text[256];
    XGetErrorText(display, error->error_code, text, sizeof text);
    const std::string line = FillMessage(RequestFailedMessage, {std::to_string(error->request_code),
                                                                std::to_string(error->minor_code), text});
    PrintLine(line);
    return 0;
}

bool HasXInput2RawMotion(Display* display, int& opcode) {
    int event = 0;
    int error = 0;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &event, &error)) {
        opcode = -1;
        return false;
    }
    // Raw motion made during another client's grab reaches only clients that announce 2.1 or later. The server
    // answers with the lower of its version and ours; with 2.0, raw motion still comes outside grabs.
    int major = 2;
    int minor = 2;
    return XIQueryVersion(display, &major, &minor) == Success && major >= 2;
}

// Primary outputs and the current screen resources came with RandR 1.3,
// monitor objects with 1.5; the version is the lower of the server's and
// libXrandr's.
bool HasRandr(Display* display, int& eventBase, bool& monitors) {
    int error = 0;
    monitors = false;
    if (!XRRQueryExtension(display, &eventBase, &error)) {
        return false;
    }
    int major = 0;
    int minor = 0;
    if (XRRQueryVersion(display, &major, &minor) == 0) {
        return false;
    }
    monitors = major > 1 || (major == 1 && minor >= 5);
    return major > 1 || (major == 1 && minor >= 3);
}

// Pointer barriers came with XFixes 5.0.
bool HasXFixes5(Display* display, int& opcode) {
    int event = 0;
    int error = 0;
    if (!XQueryExtension(display, "XFIXES", &opcode, &event, &error)) {
        opcode = -1;
        return false;
    }
    int major = 5;
    int minor = 0;
    return XFixesQueryVersion(display, &major, &minor) != 0 && major >= 5;
}

// libxcb writes a refusal's reason straight to file descriptor 2 as it
// connects: that goes to a pipe (the reason is at most 255 bytes, and a
// full pipe fails the write rather than block it).
Display* OpenCatchingWhatIsSaid(const char* name, std::string& said) {
    int ends[2] = {-1, -1};
    const int saved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (saved < 0 || pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0 || dup2(ends[1], STDERR_FILENO) < 0) {
        for (const int fd : {saved, ends[0], ends[1]}) {
            if (fd >= 0) {
                close(fd);
            }
        }
        return XOpenDisplay(name);
    }
    Display* const display = XOpenDisplay(name);
    dup2(saved, STDERR_FILENO);
    close(saved);
    close(ends[1]);
    char buffer[512];
    for (ssize_t got = 0; (got = read(ends[0], buffer, sizeof buffer)) > 0;) {
        said.append(buffer, static_cast<std::size_t>(got));
    }
    close(ends[0]);
    while (!said.empty() && (said.back() == '\n' || said.back() == '\r' || said.back() == '\0')) {
        said.pop_back();
    }
    return display;
}

}  // namespace

Display* OpenDisplay(const std::string& name, std::string& said) {
    said.clear();
    if (name.empty()) {
        return nullptr;
    }
    Display* const display = OpenCatchingWhatIsSaid(name.c_str(), said);
    if (display != nullptr) {
        ReportConnectionFailures();
    }
    return display;
}

ServerConnection TakeConnection(Display* display) {
    DisplayFacts facts{DisplayString(display), false, true, false, false, false, {}};
    ServerConnection connection{display, DefaultRootWindow(display), -1, false, false, false, 0, -1, false};
    facts.xinput2 = HasXInput2RawMotion(display, connection.xinputOpcode);
    facts.randr = HasRandr(display, connection.randrEventBase, connection.randrMonitors);
    facts.xfixes5 = HasXFixes5(display, connection.xfixesOpcode);
    xfixesOpcode = connection.xfixesOpcode;
    const DisplayDecision decision = DecideDisplay(facts);
    for (const std::string& line : decision.lines) {
        PrintLine(line);
    }
    connection.rawMotion = !decision.pollEveryMillisecond;
    connection.randr = !decision.rootOrigin;
    connection.randrMonitors = connection.randrMonitors && connection.randr;
    connection.pointerBarriers = decision.pointerBarriers;
    return connection;
}

void ReportConnectionFailures() {
    // A request written after the server closed the connection (xkill, the
    // server ending) must reach the handler that says so, not end the
    // process silently on SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    XSetIOErrorHandler(OnConnectionLost);
    XSetErrorHandler(OnRequestFailed);
}

void WatchForLostWindow(Window window) {
    watchedWindow = window;
}

void ExplainConnectionFailuresBy(bool (*ended)()) {
    desktopEnded = ended;
}

bool WindowLost() {
    return watchedWindowLost;
}
