#include "linux/x11/stop_window.h"

#include <X11/Xatom.h>
#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <string_view>

#include "main/fixed_texts.h"
#include "ui/stop_window_shape.h"
#include "linux/x11/connection.h"
#include "linux/x11/desktop_properties.h"
#include "linux/x11/desktop_scale.h"
#include "linux/program_messages.h"

namespace {

// The Windows dialog face colour, behind black text.
constexpr unsigned short FaceLevel = 0xF0F0;

std::string Ascii(std::u16string_view text) {
    std::string bytes;
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit));
    }
    return bytes;
}

Atom Intern(Display* display, const char* name) {
    return XInternAtom(display, name, False);
}

// Asks the window manager to tell the frame it will give the window; the
// answer comes as a change of _NET_FRAME_EXTENTS, taken in the loop. Window
// managers that do not answer set the property once they frame the window.
void RequestFrameExtents(const StopWindow& stop) {
    if (!stop.managed) {
        return;
    }
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = stop.window;
    request.xclient.message_type = Intern(stop.display, "_NET_REQUEST_FRAME_EXTENTS");
    request.xclient.format = 32;
    XSendEvent(stop.display, stop.root, False, SubstructureNotifyMask | SubstructureRedirectMask, &request);
}

void SetTexts(const StopWindow& stop) {
    const std::string title = Ascii(TitleText);
    XStoreName(stop.display, stop.window, title.c_str());
    XSetIconName(stop.display, stop.window, title.c_str());
    const Atom utf8 = Intern(stop.display, "UTF8_STRING");
    for (const char* name : {"_NET_WM_NAME", "_NET_WM_ICON_NAME"}) {
        XChangeProperty(stop.display, stop.window, Intern(stop.display, name), utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
    }
    char name[] = "tethra";
    char className[] = "Tethra";
    XClassHint classHint{name, className};
    XSetClassHint(stop.display, stop.window, &classHint);
}

void SetOwnership(const StopWindow& stop) {
    // _NET_WM_PID means something only beside the machine's name.
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0) {
        char* hostList[] = {host};
        XTextProperty machine{};
        if (XStringListToTextProperty(hostList, 1, &machine) != 0) {
            XSetWMClientMachine(stop.display, stop.window, &machine);
            XFree(machine.value);
        }
    }
    const long pid = getpid();
    XChangeProperty(stop.display, stop.window, Intern(stop.display, "_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    const long normal = static_cast<long>(Intern(stop.display, "_NET_WM_WINDOW_TYPE_NORMAL"));
    XChangeProperty(stop.display, stop.window, Intern(stop.display, "_NET_WM_WINDOW_TYPE"), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&normal), 1);
    Atom deleteWindow = stop.deleteWindow;
    XSetWMProtocols(stop.display, stop.window, &deleteWindow, 1);
    // Minimise and close, as on Windows; no maximise, since the size is fixed.
    constexpr long MotifFunctions = 1L << 0;
    constexpr long MotifDecorations = 1L << 1;
    constexpr long FunctionMove = 1L << 2;
    constexpr long FunctionMinimise = 1L << 3;
    constexpr long FunctionClose = 1L << 5;
    constexpr long DecorBorder = 1L << 1;
    constexpr long DecorTitle = 1L << 3;
    constexpr long DecorMenu = 1L << 4;
    constexpr long DecorMinimise = 1L << 5;
    const long motif[5] = {MotifFunctions | MotifDecorations, FunctionMove | FunctionMinimise | FunctionClose,
                           DecorBorder | DecorTitle | DecorMenu | DecorMinimise, 0, 0};
    const Atom motifAtom = Intern(stop.display, "_MOTIF_WM_HINTS");
    XChangeProperty(stop.display, stop.window, motifAtom, motifAtom, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(motif), 5);
    XWMHints hints{};
    hints.flags = InputHint | StateHint;
    hints.input = True;
    hints.initial_state = NormalState;
    XSetWMHints(stop.display, stop.window, &hints);
}

// Tells the window manager that the place and the size are chosen and
// fixed: the frame's corner (north-west gravity) and the client's size.
void SetPlaceHints(const StopWindow& stop, Position frame) {
    XSizeHints hints{};
    hints.flags = USPosition | PPosition | PSize | PMinSize | PMaxSize | PWinGravity;
    hints.x = frame.x;
    hints.y = frame.y;
    hints.width = hints.min_width = hints.max_width = stop.client.width;
    hints.height = hints.min_height = hints.max_height = stop.client.height;
    hints.win_gravity = NorthWestGravity;
    XSetWMNormalHints(stop.display, stop.window, &hints);
}

void Move(const StopWindow& stop, const std::optional<PlacementMove>& move) {
    if (!move) {
        return;
    }
    SetPlaceHints(stop, move->frame);
    XMoveWindow(stop.display, stop.window, move->ask.x, move->ask.y);
    XFlush(stop.display);
}

// Where the window stands now, asked of the server: events tell of the
// parent's coordinates or of a synthetic place, and may be out of date.
WindowSight Measure(const StopWindow& stop) {
    WindowSight seen{Position{0, 0}, stop.client, stop.extents};
    Window child = None;
    int x = 0;
    int y = 0;
    if (XTranslateCoordinates(stop.display, stop.window, stop.root, 0, 0, &x, &y, &child)) {
        seen.client = Position{x, y};
    }
    Window root = None;
    int relativeX = 0;
    int relativeY = 0;
    unsigned width = 0;
    unsigned height = 0;
    unsigned border = 0;
    unsigned depth = 0;
    if (XGetGeometry(stop.display, stop.window, &root, &relativeX, &relativeY, &width, &height, &border, &depth)) {
        seen.size = PixelSize{static_cast<int>(width), static_cast<int>(height)};
    }
    return seen;
}

// The manager has framed the window: mapped, with its frame told (or none
// to tell, or not told within MoveAnswerBound).
bool Framed(const StopWindow& stop, PlacementClock::time_point now) {
    return stop.mapped && (stop.extentsKnown || !stop.managed || now - stop.mappedAt >= MoveAnswerBound);
}

void Review(StopWindow& stop) {
    const PlacementClock::time_point now = PlacementClock::now();
    if (!stop.placement.active || !Framed(stop, now)) {
        return;
    }
    Move(stop, ReviewPlacement(stop.placement, Measure(stop), now));
}

void PlaceInArea(StopWindow& stop) {
    const PixelRect area = PlacementArea(stop.workArea, stop.primary);
    Move(stop, PlaceInNewArea(stop.placement, area, Measure(stop), PlacementClock::now()));
}

void DrawLabel(const StopWindow& stop) {
    if (stop.font == nullptr || stop.draw == nullptr) {
        return;
    }
    // Anti-aliased text drawn over itself darkens: the whole window is
    // cleared first, whatever part of it the Expose was for.
    XClearArea(stop.display, stop.window, 0, 0, 0, 0, False);
    const Position corner = StopLabelCorner(stop.shown, stop.labelBox);
    XftDrawStringUtf8(stop.draw, &stop.ink, stop.font, corner.x, corner.y + stop.labelAscent,
                      reinterpret_cast<const FcChar8*>(stop.label.data()), static_cast<int>(stop.label.size()));
}

}  // namespace

StopWindow ShowStopWindow(Display* display, Window root, PixelRect primary, std::optional<PixelRect> workArea) {
    const double dpi = DpiFromResource(ReadDesktopResource(display, "Xft.dpi", "Xft.Dpi"));
    const int screen = DefaultScreen(display);
    StopWindow stop{};
    stop.display = display;
    stop.root = root;
    stop.protocols = Intern(display, "WM_PROTOCOLS");
    stop.deleteWindow = Intern(display, "WM_DELETE_WINDOW");
    stop.frameExtentsAtom = Intern(display, "_NET_FRAME_EXTENTS");
    stop.label = Ascii(StopLabelText);
    const std::string fontPattern = StopLabelFontPattern(dpi);
    stop.font = XftFontOpenName(display, screen, fontPattern.c_str());
    const PixelSize margins = StopLabelMargins(dpi);
    PixelSize label{ScaledPixels(StopLabelWidth, dpi), ScaledPixels(StopLabelHeight, dpi)};
    if (stop.font != nullptr) {
        XGlyphInfo extents{};
        XftTextExtentsUtf8(display, stop.font, reinterpret_cast<const FcChar8*>(stop.label.data()),
                           static_cast<int>(stop.label.size()), &extents);
        label = PixelSize{extents.xOff, stop.font->ascent + stop.font->descent};
        stop.labelAscent = stop.font->ascent;
    } else {
        PrintLine(FillMessage(NoFontMessage, {fontPattern}));
    }
    stop.labelBox = label;
    stop.client = StopClientSize(label, margins);
    stop.shown = stop.client;
    stop.primary = primary;
    stop.workArea = workArea;
    stop.extents = FrameExtents{0, 0, 0, 0};
    stop.managed = HasWindowManager(display, root);
    stop.madeAt = PlacementClock::now();
    stop.placement = FirstPlacement(PlacementArea(stop.workArea, stop.primary), stop.client, PlacementClock::now());
    const Position at = stop.placement.asked;

    XColor face{};
    face.red = face.green = face.blue = FaceLevel;
    face.flags = DoRed | DoGreen | DoBlue;
    const Colormap colours = DefaultColormap(display, screen);
    XSetWindowAttributes attributes{};
    attributes.background_pixel = XAllocColor(display, colours, &face) != 0 ? face.pixel : WhitePixel(display, screen);
    attributes.event_mask = ExposureMask | StructureNotifyMask | PropertyChangeMask;
    stop.window = XCreateWindow(display, root, at.x, at.y, static_cast<unsigned>(stop.client.width),
                                static_cast<unsigned>(stop.client.height), 0, CopyFromParent, InputOutput,
                                CopyFromParent, CWBackPixel | CWEventMask, &attributes);
    WatchForLostWindow(stop.window);
    if (stop.font != nullptr) {
        stop.draw = XftDrawCreate(display, stop.window, DefaultVisual(display, screen), colours);
        const XRenderColor black{0, 0, 0, 0xFFFF};
        XftColorAllocValue(display, DefaultVisual(display, screen), colours, &black, &stop.ink);
    }
    SetTexts(stop);
    SetOwnership(stop);
    SetPlaceHints(stop, at);
    RequestFrameExtents(stop);
    XMapRaised(display, stop.window);
    XFlush(display);
    return stop;
}

bool HandleStopWindowEvent(StopWindow& stop, const XEvent& event) {
    switch (event.type) {
    case Expose:
        if (event.xexpose.window == stop.window && event.xexpose.count == 0) {
            DrawLabel(stop);
        }
        return false;
    case ClientMessage:
        return event.xclient.window == stop.window && event.xclient.message_type == stop.protocols &&
               event.xclient.format == 32 && static_cast<Atom>(event.xclient.data.l[0]) == stop.deleteWindow;
    case DestroyNotify:
        return event.xdestroywindow.window == stop.window;
    case MapNotify:
        if (event.xmap.window == stop.window) {
            stop.mapped = true;
            stop.shownOrTold = true;
            stop.mappedAt = PlacementClock::now();
            Review(stop);
        }
        return false;
    case UnmapNotify:
        if (event.xunmap.window == stop.window) {
            stop.mapped = false;
        }
        return false;
    case ConfigureNotify:
        if (event.xconfigure.window == stop.window) {
            // A manager may give more rows or columns than asked for (i3's
            // least height, kwin_x11's frame height): the label is drawn
            // anew in the middle of what it gave. Only the server's own
            // events tell the size: a manager's synthetic one may be stale.
            const PixelSize shown{event.xconfigure.width, event.xconfigure.height};
            if (event.xconfigure.send_event == False &&
                (shown.width != stop.shown.width || shown.height != stop.shown.height)) {
                stop.shown = shown;
                XClearArea(stop.display, stop.window, 0, 0, 0, 0, True);
            }
            Review(stop);
        }
        return false;
    case PropertyNotify:
        if (event.xproperty.window == stop.window && event.xproperty.atom == stop.frameExtentsAtom) {
            const std::optional<FrameExtents> extents = ReadFrameExtents(stop.display, stop.window);
            if (extents && (*extents != stop.extents || !stop.extentsKnown)) {
                stop.extents = *extents;
                stop.extentsKnown = true;
                Review(stop);
            }
        }
        return false;
    default:
        return false;
    }
}

void MoveStopWindow(StopWindow& stop, PixelRect primary, std::optional<PixelRect> workArea) {
    stop.primary = primary;
    stop.workArea = workArea;
    PlaceInArea(stop);
}

bool ManagerOwesAnswer(const StopWindow& stop) {
    return stop.placement.active && stop.placement.awaiting;
}

void CheckStopWindow(StopWindow& stop) {
    const PlacementClock::time_point now = PlacementClock::now();
    if (PlacementReviewDue(stop.placement, now)) {
        Review(stop);
    }
    // A manager may never map the window (openbox 3.6 keeps the id of a
    // client killed just after its map, and ignores a new window of that
    // id): the user is told how to stop a trap that shows nothing.
    if (!stop.shownOrTold && now - stop.madeAt >= NotShownWait) {
        stop.shownOrTold = true;
        PrintLine(FillMessage(NotShownMessage, {std::to_string(NotShownWait.count()), std::to_string(getpid())}));
    }
}
