// The benchmark's measuring tool: pushes the pointer out of a rectangle that
// a running program keeps it in, by XTest motion, and times how long it takes
// until the pointer reads back inside. The clock and the reads are this
// process's own (CLOCK_MONOTONIC, XQueryPointer), so no process start lies
// inside any sample.
//
//     escape_latency latency X Y W H COUNT SEED SAMPLES [cover]
//     escape_latency startup X Y W H OUTSIDE_X OUTSIDE_Y RUNS SAMPLES -- PROGRAM ARGUMENT...
//     escape_latency exit RUNS SAMPLES -- PROGRAM ARGUMENT...
//     escape_latency pushes X Y W H COUNT SAMPLES
//     escape_latency hold X Y [cover]
//     escape_latency grab
//
// latency: COUNT escapes of a fixed pseudo-random sequence (SEED), each from
//   a resting point inside to a point past a side or a corner, 1 to a few
//   hundred pixels out; writes one line per escape to SAMPLES (milliseconds,
//   direction, distance, time at rest before it) and prints the percentiles.
// startup: with the pointer outside (at OUTSIDE_X, and a row that changes
//   from run to run), starts the program and times until the pointer is
//   inside, then kills it; RUNS times after one run that warms up.
// exit: times the program from its start to its end; RUNS times after one
//   warm-up run.
// pushes: COUNT pushes outward as a mouse makes them (XTest relative motion,
//   PushSteps steps of PushStep pixels a millisecond apart), by turns across
//   each side and corner, each from PushStart pixels inside; windows of this
//   tool cover everything outside the rectangle. A push crossed when one of
//   them got an EnterNotify, the event a focus-follows-mouse window manager
//   acts on. Writes one line per push to SAMPLES (direction, crossed, the
//   farthest the pointer was seen outside) and prints the totals.
// hold: puts the pointer at X Y, prints "ready" and waits for the end of its
//   standard input, so that a caller can measure a system at rest.
// grab: maps a small window and grabs the pointer on it as an open menu or
//   a game does, prints "ready" and holds the grab until the end of its
//   standard input, so that a caller can measure a program while another
//   client holds the pointer.
// cover: maps a window of this tool over the whole screen and keeps it on
//   top, so that the pointer is always over a window no other program owns.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <vector>

namespace {

struct Rectangle {
    int x;
    int y;
    int width;
    int height;
};

struct Point {
    int x;
    int y;
};

constexpr const char* DirectionNames[] = {"right",     "left",     "top",          "bottom",
                                          "top-right", "top-left", "bottom-right", "bottom-left"};
constexpr unsigned DirectionCount = 8;
constexpr int MaximumDistance = 300;
// An escape still out after this long counts as missed: Wine skips a move to
// the point it believes the pointer holds, so some are never corrected.
constexpr double EscapeTimeoutSeconds = 1.0;
constexpr double ReadyTimeoutSeconds = 30.0;
constexpr double StartTimeoutSeconds = 5.0;
constexpr int MaximumRestAttempts = 20;
constexpr double GrabTimeoutSeconds = 5.0;
constexpr int FrameMilliseconds = 16;
// Short enough to resolve a 1 ms loop, long enough to leave the X server
// free for the program being measured.
constexpr long PollIntervalNanoseconds = 50000;

double Now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void SleepSeconds(double seconds) {
    const auto whole = static_cast<time_t>(seconds);
    const timespec pause{whole, static_cast<long>((seconds - static_cast<double>(whole)) * 1e9)};
    nanosleep(&pause, nullptr);
}

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "escape_latency: %s\n", message.c_str());
    std::exit(1);
}

int ReadInteger(const char* text) {
    int value = 0;
    const char* end = text + std::strlen(text);
    const auto result = std::from_chars(text, end, value);
    if (result.ec != std::errc{} || result.ptr != end) {
        Fail(std::string("not an integer: ") + text);
    }
    return value;
}

bool Inside(const Rectangle& area, Point p) {
    return p.x >= area.x && p.x <= area.x + area.width && p.y >= area.y && p.y <= area.y + area.height;
}

Point ReadPointer(Display* display) {
    Window root = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned int mask = 0;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &windowX, &windowY, &mask);
    return Point{rootX, rootY};
}

// XTest motion is what a real mouse gives: the server moves the pointer and
// reports raw motion, unlike a warp.
void MovePointer(Display* display, Point p) {
    XTestFakeMotionEvent(display, -1, p.x, p.y, CurrentTime);
    XFlush(display);
}

// Seconds from start until the pointer reads inside, or a negative value
// when it is still out after timeout seconds.
double WaitUntilInside(Display* display, const Rectangle& area, double start, double timeout) {
    const timespec pause{0, PollIntervalNanoseconds};
    for (;;) {
        const Point p = ReadPointer(display);
        const double now = Now();
        if (Inside(area, p)) {
            return now - start;
        }
        if (now - start > timeout) {
            return -1.0;
        }
        nanosleep(&pause, nullptr);
    }
}

Window MapCover(Display* display) {
    const int screen = DefaultScreen(display);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = BlackPixel(display, screen);
    attributes.event_mask = StructureNotifyMask;
    const Window cover =
        XCreateWindow(display, RootWindow(display, screen), 0, 0, static_cast<unsigned>(DisplayWidth(display, screen)),
                      static_cast<unsigned>(DisplayHeight(display, screen)), 0, CopyFromParent, InputOutput,
                      CopyFromParent, CWOverrideRedirect | CWBackPixel | CWEventMask, &attributes);
    XStoreName(display, cover, "escape_latency cover");
    XMapRaised(display, cover);
    XEvent event{};
    do {
        XWindowEvent(display, cover, StructureNotifyMask, &event);
    } while (event.type != MapNotify);
    return cover;
}

struct Escape {
    Point rest;
    Point out;
    unsigned direction;
    int distance;
    double restSeconds;
};

// One escape of the fixed sequence: a resting point well inside, a side or
// corner, and a distance spread evenly on a log scale from 1 pixel to as far
// as the screen allows (at most MaximumDistance), so short and long pushes
// are both well represented.
Escape NextEscape(std::mt19937& random, const Rectangle& area, int screenWidth, int screenHeight) {
    auto below = [&random](unsigned n) { return static_cast<int>(random() % n); };
    auto distanceWithin = [&random](int room) {
        const double u = static_cast<double>(random()) / 4294967296.0;
        const int d = static_cast<int>(std::floor(std::pow(static_cast<double>(MaximumDistance), u)));
        return std::clamp(d, 1, std::max(room, 1));
    };
    Escape e{};
    e.rest = Point{area.x + 2 + below(static_cast<unsigned>(area.width - 3)),
                   area.y + 2 + below(static_cast<unsigned>(area.height - 3))};
    e.direction = random() % DirectionCount;
    e.restSeconds = static_cast<double>(5 + below(91)) / 1000.0;
    const int right = area.x + area.width;
    const int bottom = area.y + area.height;
    const int dx = distanceWithin(screenWidth - 1 - right);
    const int dxLeft = distanceWithin(area.x);
    const int dy = distanceWithin(area.y);
    const int dyBottom = distanceWithin(screenHeight - 1 - bottom);
    // clang-format off
    switch (e.direction) {
    case 0: e.out = Point{right + dx, e.rest.y}; e.distance = dx; break;
    case 1: e.out = Point{area.x - dxLeft, e.rest.y}; e.distance = dxLeft; break;
    case 2: e.out = Point{e.rest.x, area.y - dy}; e.distance = dy; break;
    case 3: e.out = Point{e.rest.x, bottom + dyBottom}; e.distance = dyBottom; break;
    case 4: e.out = Point{right + dx, area.y - dy}; e.distance = std::max(dx, dy); break;
    case 5: e.out = Point{area.x - dxLeft, area.y - dy}; e.distance = std::max(dxLeft, dy); break;
    case 6: e.out = Point{right + dx, bottom + dyBottom}; e.distance = std::max(dx, dyBottom); break;
    default: e.out = Point{area.x - dxLeft, bottom + dyBottom}; e.distance = std::max(dxLeft, dyBottom); break;
    }
    // clang-format on
    return e;
}

// Nearest rank over every attempt, a missed one counting as slower than
// any sample: the smallest value with at least p per cent at or below it,
// or infinity when that rank falls among the missed.
double Percentile(const std::vector<double>& sorted, int missed, double p) {
    const double total = static_cast<double>(sorted.size()) + static_cast<double>(missed);
    const auto rank = std::max<std::size_t>(static_cast<std::size_t>(std::ceil(p / 100.0 * total)), 1);
    return rank <= sorted.size() ? sorted[rank - 1] : INFINITY;
}

void PrintSummary(std::vector<double> milliseconds, int missed) {
    std::sort(milliseconds.begin(), milliseconds.end());
    if (milliseconds.empty()) {
        std::printf("samples 0 missed %d p50 inf p90 inf p99 inf max inf\n", missed);
        return;
    }
    std::printf("samples %zu missed %d p50 %.3f p90 %.3f p99 %.3f max %.3f\n", milliseconds.size(), missed,
                Percentile(milliseconds, missed, 50), Percentile(milliseconds, missed, 90),
                Percentile(milliseconds, missed, 99), missed > 0 ? INFINITY : milliseconds.back());
}

FILE* OpenSamples(const char* path) {
    FILE* file = std::fopen(path, "w");
    if (file == nullptr) {
        Fail(std::string("cannot write ") + path);
    }
    return file;
}

struct Screen {
    Display* display;
    int width;
    int height;
};

Screen OpenScreen() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        Fail("cannot open the display");
    }
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        Fail("the X server has no XTest");
    }
    const int screen = DefaultScreen(display);
    return Screen{display, DisplayWidth(display, screen), DisplayHeight(display, screen)};
}

Rectangle ReadRectangle(char** arguments) {
    return Rectangle{ReadInteger(arguments[0]), ReadInteger(arguments[1]), ReadInteger(arguments[2]),
                     ReadInteger(arguments[3])};
}

// Waits until the program has put back `count` escapes, which also tells
// that it has started; fails when it puts back none in time. The escapes
// differ, since Wine would not repeat a correction to the point it moved the
// pointer to last.
void WarmUp(Display* display, const Screen& screen, const Rectangle& area, std::mt19937& random, int count) {
    const double readyStart = Now();
    for (int corrected = 0; corrected < count;) {
        const Escape e = NextEscape(random, area, screen.width, screen.height);
        MovePointer(display, e.rest);
        SleepSeconds(e.restSeconds);
        MovePointer(display, e.out);
        if (WaitUntilInside(display, area, Now(), EscapeTimeoutSeconds) >= 0) {
            ++corrected;
        } else if (corrected == 0 && Now() - readyStart > ReadyTimeoutSeconds) {
            Fail("the pointer was never put back: is the program running?");
        }
    }
}

int MeasureLatency(const Rectangle& area, int count, unsigned seed, const char* samplesPath, bool cover) {
    if (area.width < 4 || area.height < 4) {
        Fail("the rectangle needs an inside of a few pixels");
    }
    const Screen screen = OpenScreen();
    Display* display = screen.display;
    const Window coverWindow = cover ? MapCover(display) : None;
    std::mt19937 random(seed);

    // Let a few escapes go unrecorded, so that every recorded one meets the
    // program at its steady pace.
    std::mt19937 warmUp(seed ^ 0x5bd1e995U);
    WarmUp(display, screen, area, warmUp, 6);

    FILE* samples = OpenSamples(samplesPath);
    std::fprintf(samples, "# milliseconds direction distance rest-milliseconds\n");
    std::vector<double> milliseconds;
    int missed = 0;
    int unsettled = 0;
    for (int i = 0; i < count; ++i) {
        const Escape e = NextEscape(random, area, screen.width, screen.height);
        if (coverWindow != None) {
            XRaiseWindow(display, coverWindow);
        }
        // Under Wine a correction may come late, from a position it read
        // before the pointer came to rest, and move a resting pointer: rest
        // again then, and count it.
        for (int attempt = 0;; ++attempt) {
            MovePointer(display, e.rest);
            SleepSeconds(e.restSeconds);
            const Point rested = ReadPointer(display);
            if (rested.x == e.rest.x && rested.y == e.rest.y) {
                break;
            }
            ++unsettled;
            if (attempt == MaximumRestAttempts) {
                Fail("the pointer resting at " + std::to_string(e.rest.x) + "," + std::to_string(e.rest.y) +
                     " keeps being moved, last to " + std::to_string(rested.x) + "," + std::to_string(rested.y));
            }
        }
        const double start = Now();
        MovePointer(display, e.out);
        const double elapsed = WaitUntilInside(display, area, start, EscapeTimeoutSeconds);
        if (elapsed < 0) {
            ++missed;
            std::fprintf(samples, "# missed %s %d %.0f\n", DirectionNames[e.direction], e.distance,
                         e.restSeconds * 1000.0);
            continue;
        }
        milliseconds.push_back(elapsed * 1000.0);
        std::fprintf(samples, "%.4f %s %d %.0f\n", elapsed * 1000.0, DirectionNames[e.direction], e.distance,
                     e.restSeconds * 1000.0);
    }
    std::fclose(samples);
    std::printf("moved at rest %d\n", unsettled);
    PrintSummary(milliseconds, missed);
    XCloseDisplay(display);
    return 0;
}

constexpr int PushSteps = 8;
constexpr int PushStep = 20;
constexpr int PushStart = 40;
// Each direction's sign along x and y, in DirectionNames' order.
constexpr int DirectionSigns[DirectionCount][2] = {{1, 0},  {-1, 0},  {0, -1}, {0, 1},
                                                   {1, -1}, {-1, -1}, {1, 1},  {-1, 1}};

int DistanceOutside(const Rectangle& area, Point p) {
    return std::max({0, area.x - p.x, p.x - (area.x + area.width), area.y - p.y, p.y - (area.y + area.height)});
}

// Input-only windows over every pixel outside area, reporting the pointer's
// entering and its motion over them.
void CoverOutside(Display* display, const Rectangle& area, int screenWidth, int screenHeight) {
    const int right = area.x + area.width + 1;
    const int bottom = area.y + area.height + 1;
    const Rectangle parts[] = {{0, 0, area.x, screenHeight},
                               {right, 0, screenWidth - right, screenHeight},
                               {area.x, 0, area.width + 1, area.y},
                               {area.x, bottom, area.width + 1, screenHeight - bottom}};
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.event_mask = EnterWindowMask | PointerMotionMask;
    for (const Rectangle& part : parts) {
        if (part.width <= 0 || part.height <= 0) {
            continue;
        }
        const Window window = XCreateWindow(display, DefaultRootWindow(display), part.x, part.y,
                                            static_cast<unsigned>(part.width), static_cast<unsigned>(part.height), 0, 0,
                                            InputOnly, CopyFromParent, CWOverrideRedirect | CWEventMask, &attributes);
        XMapRaised(display, window);
    }
    XSync(display, False);
}

// The events the covers have had since the last call: whether the pointer
// entered one, and the farthest outside it was reported.
struct CoverEvents {
    bool entered;
    int farthest;
};

CoverEvents TakeCoverEvents(Display* display, const Rectangle& area) {
    XSync(display, False);
    CoverEvents seen{false, 0};
    while (XPending(display) > 0) {
        XEvent event{};
        XNextEvent(display, &event);
        if (event.type == EnterNotify) {
            seen.entered = true;
            seen.farthest =
                std::max(seen.farthest, DistanceOutside(area, Point{event.xcrossing.x_root, event.xcrossing.y_root}));
        } else if (event.type == MotionNotify) {
            seen.farthest =
                std::max(seen.farthest, DistanceOutside(area, Point{event.xmotion.x_root, event.xmotion.y_root}));
        }
    }
    return seen;
}

int MeasurePushes(const Rectangle& area, int count, const char* samplesPath) {
    if (area.width < 2 * PushStart || area.height < 2 * PushStart) {
        Fail("the rectangle needs room for the pushes' starts");
    }
    const Screen screen = OpenScreen();
    Display* display = screen.display;
    // Any escapes will do to see that the program runs.
    std::random_device device;
    std::mt19937 warmUp(device());
    WarmUp(display, screen, area, warmUp, 3);
    CoverOutside(display, area, screen.width, screen.height);
    TakeCoverEvents(display, area);

    FILE* samples = OpenSamples(samplesPath);
    std::fprintf(samples, "# direction crossed farthest-pixels\n");
    int crossed = 0;
    int farthest = 0;
    for (int i = 0; i < count; ++i) {
        const unsigned direction = static_cast<unsigned>(i) % DirectionCount;
        const int sx = DirectionSigns[direction][0];
        const int sy = DirectionSigns[direction][1];
        const Point start{sx == 0  ? area.x + area.width / 2
                          : sx < 0 ? area.x + PushStart
                                   : area.x + area.width - PushStart,
                          sy == 0  ? area.y + area.height / 2
                          : sy < 0 ? area.y + PushStart
                                   : area.y + area.height - PushStart};
        MovePointer(display, start);
        const double placed = Now();
        for (Point p = ReadPointer(display); p.x != start.x || p.y != start.y; p = ReadPointer(display)) {
            if (Now() - placed > EscapeTimeoutSeconds) {
                Fail("the pointer does not stay at the push's start");
            }
            MovePointer(display, start);
        }
        TakeCoverEvents(display, area);
        int seen = 0;
        for (int step = 0; step < PushSteps; ++step) {
            XTestFakeRelativeMotionEvent(display, sx * PushStep, sy * PushStep, CurrentTime);
            seen = std::max(seen, DistanceOutside(area, ReadPointer(display)));
            SleepSeconds(0.001);
        }
        WaitUntilInside(display, area, Now(), EscapeTimeoutSeconds);
        const CoverEvents events = TakeCoverEvents(display, area);
        seen = std::max(seen, events.farthest);
        crossed += events.entered ? 1 : 0;
        farthest = std::max(farthest, seen);
        std::fprintf(samples, "%s %d %d\n", DirectionNames[direction], events.entered ? 1 : 0, seen);
    }
    std::fclose(samples);
    std::printf("pushes %d crossed %d farthest %d\n", count, crossed, farthest);
    XCloseDisplay(display);
    return 0;
}

pid_t Start(char** command) {
    pid_t child = 0;
    if (posix_spawnp(&child, command[0], nullptr, nullptr, command, environ) != 0) {
        Fail(std::string("cannot start ") + command[0]);
    }
    return child;
}

int MeasureStartup(const Rectangle& area, Point outside, int runs, const char* samplesPath, char** command) {
    const Screen screen = OpenScreen();
    Display* display = screen.display;
    FILE* samples = OpenSamples(samplesPath);
    std::fprintf(samples, "# milliseconds from start to the first correction\n");
    std::vector<double> milliseconds;
    int missed = 0;
    for (int run = 0; run <= runs; ++run) {
        // A new row each run: the corrected point then differs from the one
        // before, which Wine would take for where the pointer already is.
        MovePointer(display, Point{outside.x, area.y + 1 + (outside.y - area.y + 37 * run) % (area.height - 1)});
        XSync(display, False);
        const double start = Now();
        const pid_t child = Start(command);
        const double elapsed = WaitUntilInside(display, area, start, StartTimeoutSeconds);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        // Let the server tidy away what the killed program left.
        SleepSeconds(0.2);
        if (run == 0) {
            continue;
        }
        if (elapsed < 0) {
            ++missed;
            continue;
        }
        milliseconds.push_back(elapsed * 1000.0);
        std::fprintf(samples, "%.4f\n", elapsed * 1000.0);
    }
    std::fclose(samples);
    PrintSummary(milliseconds, missed);
    XCloseDisplay(display);
    return 0;
}

int MeasureExit(int runs, const char* samplesPath, char** command) {
    FILE* samples = OpenSamples(samplesPath);
    std::fprintf(samples, "# milliseconds from start to exit\n");
    std::vector<double> milliseconds;
    for (int run = 0; run <= runs; ++run) {
        const double start = Now();
        const pid_t child = Start(command);
        int status = 0;
        waitpid(child, &status, 0);
        const double elapsed = Now() - start;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            Fail(std::string(command[0]) + " did not end with status 0");
        }
        if (run == 0) {
            continue;
        }
        milliseconds.push_back(elapsed * 1000.0);
        std::fprintf(samples, "%.4f\n", elapsed * 1000.0);
    }
    std::fclose(samples);
    PrintSummary(milliseconds, 0);
    return 0;
}

int Hold(Point p, bool cover) {
    const Screen screen = OpenScreen();
    if (cover) {
        MapCover(screen.display);
    }
    MovePointer(screen.display, p);
    XSync(screen.display, False);
    std::printf("ready\n");
    std::fflush(stdout);
    char buffer[64];
    while (read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
    }
    XCloseDisplay(screen.display);
    return 0;
}

// A small window in the top left corner and a grab on it as a menu makes
// it: owner_events False, so every pointer event goes to this window alone.
// The events are read once a frame (16 ms), as a game holding the pointer
// reads them: a client woken for each event would put the cost of its own
// wake-ups, not the program's, into every sample.
int HoldGrab() {
    const Screen screen = OpenScreen();
    Display* display = screen.display;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = WhitePixel(display, DefaultScreen(display));
    attributes.event_mask = StructureNotifyMask;
    const Window menu = XCreateWindow(display, DefaultRootWindow(display), 10, 10, 120, 80, 0, CopyFromParent,
                                      InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel | CWEventMask,
                                      &attributes);
    XStoreName(display, menu, "escape_latency grab");
    XMapRaised(display, menu);
    XEvent event{};
    do {
        XWindowEvent(display, menu, StructureNotifyMask, &event);
    } while (event.type != MapNotify);
    const double start = Now();
    for (;;) {
        const int status = XGrabPointer(display, menu, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                                        GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
        if (status == GrabSuccess) {
            break;
        }
        if (Now() - start > GrabTimeoutSeconds) {
            Fail("cannot grab the pointer (status " + std::to_string(status) + ")");
        }
        SleepSeconds(0.01);
    }
    std::printf("ready\n");
    std::fflush(stdout);
    pollfd input{STDIN_FILENO, POLLIN, 0};
    for (;;) {
        while (XPending(display) > 0) {
            XNextEvent(display, &event);
        }
        if (poll(&input, 1, FrameMilliseconds) > 0) {
            char buffer[64];
            if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
                break;
            }
        }
    }
    XUngrabPointer(display, CurrentTime);
    XCloseDisplay(display);
    return 0;
}

char** CommandAfterSeparator(int argc, char** argv, int from) {
    if (argc <= from + 1 || std::strcmp(argv[from], "--") != 0) {
        Fail("expected -- and a command");
    }
    return argv + from + 1;
}

[[noreturn]] void Usage() {
    std::fputs(
        "usage: escape_latency latency X Y W H COUNT SEED SAMPLES [cover]\n"
        "       escape_latency startup X Y W H OUTSIDE_X OUTSIDE_Y RUNS SAMPLES -- PROGRAM ARGUMENT...\n"
        "       escape_latency exit RUNS SAMPLES -- PROGRAM ARGUMENT...\n"
        "       escape_latency pushes X Y W H COUNT SAMPLES\n"
        "       escape_latency hold X Y [cover]\n"
        "       escape_latency grab\n",
        stderr);
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    // The default slack of 50 us would double every poll interval.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    if (argc < 2) {
        Usage();
    }
    const std::string mode = argv[1];
    if (mode == "latency" && (argc == 9 || argc == 10)) {
        const bool cover = argc == 10 && std::strcmp(argv[9], "cover") == 0;
        return MeasureLatency(ReadRectangle(argv + 2), ReadInteger(argv[6]),
                              static_cast<unsigned>(ReadInteger(argv[7])), argv[8], cover);
    }
    if (mode == "startup" && argc >= 12) {
        return MeasureStartup(ReadRectangle(argv + 2), Point{ReadInteger(argv[6]), ReadInteger(argv[7])},
                              ReadInteger(argv[8]), argv[9], CommandAfterSeparator(argc, argv, 10));
    }
    if (mode == "exit" && argc >= 6) {
        return MeasureExit(ReadInteger(argv[2]), argv[3], CommandAfterSeparator(argc, argv, 4));
    }
    if (mode == "pushes" && argc == 8) {
        return MeasurePushes(ReadRectangle(argv + 2), ReadInteger(argv[6]), argv[7]);
    }
    if (mode == "hold" && (argc == 4 || argc == 5)) {
        return Hold(Point{ReadInteger(argv[2]), ReadInteger(argv[3])}, argc == 5 && std::strcmp(argv[4], "cover") == 0);
    }
    if (mode == "grab" && argc == 2) {
        return HoldGrab();
    }
    Usage();
}
