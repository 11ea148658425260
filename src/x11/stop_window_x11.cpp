/*
 * Makes the small window that carries one label, keeps its frame centred in an area, and decides
 * from X events whether the window has ended. CreateStopWindow works in dependency order: the font
 * measures the label, the label gives the client size, and only then can the window be made,
 * described and placed. ShowStopWindow maps it as a separate step, and HandleStopWindowEvent then
 * draws the label, recognises a close and centres the frame again. All of them work on one
 * StopWindow, whose extents hold the frame size last used for placing.
 */
#include "x11/stop_window_x11.h"

#include <X11/Xatom.h>
#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string_view>

#include "main/texts.h"
#include "ui/stop_window_shape.h"
#include "x11/connection.h"
#include "x11/desktop_properties.h"
#include "x11/program_lines.h"

namespace {

constexpr char FontPattern[] = "DejaVu Sans:pixelsize=13:antialias=true";
// The Windows dialog face colour, behind black text.
constexpr unsigned short FaceLevel = 0xF0F0;

// How long the window manager may take to tell the frame's size before the
// window is shown; the frame is placed again should it tell later.
constexpr std::chrono::milliseconds FrameExtentsBound{300};

// Keeps only the low byte of each unit, so the text must be ASCII: U+0041 gives 'A', but U+2026
// would give 0x26, '&'. ASCII bytes are also valid UTF-8, so the UTF-8 property and the Xft calls
// take them unchanged.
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

// Asks the window manager for the frame it will give the window, and waits a
// bounded time for the answer.
FrameExtents AskFrameExtents(const StopWindow& stop, Window root) {
    // With no window manager nobody would answer, so the wait is skipped and the frame counts as
    // empty.
    if (!HasWindowManager(stop.display, root)) {
        return FrameExtents{0, 0, 0, 0};
    }
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = stop.window;
    request.xclient.message_type = Intern(stop.display, "_NET_REQUEST_FRAME_EXTENTS");
    request.xclient.format = 32;
    XSendEvent(stop.display, root, False, SubstructureNotifyMask | SubstructureRedirectMask, &request);
    const auto deadline = std::chrono::steady_clock::now() + FrameExtentsBound;
    for (;;) {
        // The property is read before the clock is checked, so an answer that came during the last
        // sleep still counts.
        if (const std::optional<FrameExtents> extents = ReadFrameExtents(stop.display, stop.window)) {
            return *extents;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return FrameExtents{0, 0, 0, 0};
        }
        // The notices themselves are dropped, since the loop reads the property afresh. Events of
        // other types stay queued for HandleStopWindowEvent.
        XEvent event;
        while (XCheckTypedWindowEvent(stop.display, stop.window, PropertyNotify, &event)) {
        }
        pollfd connection{ConnectionNumber(stop.display), POLLIN, 0};
        // Slept in steps of at most 10 ms: a notice may already have moved from the socket into
        // Xlib's queue, where poll cannot see it. With 300 ms left it waits 10, with 4 left it
        // waits 4.
        poll(&connection, 1, static_cast<int>(std::min<long>(left.count(), 10)));
    }
}

void SetTexts(const StopWindow& stop) {
    const std::string title = Ascii(TitleText);
    XStoreName(stop.display, stop.window, title.c_str());
    XSetIconName(stop.display, stop.window, title.c_str());
    // The older name properties are set above; these two are their UTF-8 counterparts, which newer
    // window managers prefer.
    const Atom utf8 = Intern(stop.display, "UTF8_STRING");
    for (const char* name : {"_NET_WM_NAME", "_NET_WM_ICON_NAME"}) {
        XChangeProperty(stop.display, stop.window, Intern(stop.display, name), utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
    }
    // XClassHint holds pointers to non-const char, hence arrays rather than literals.
    char name[] = "tethra";
    char className[] = "Tethra";
    XClassHint classHint{name, className};
    XSetClassHint(stop.display, stop.window, &classHint);
}

void SetOwnership(const StopWindow& stop) {
    // _NET_WM_PID means something only beside the machine's name.
    char host[256] = {};
    // The zeroed buffer and the size less one keep the name terminated even if it is cut short.
    if (gethostname(host, sizeof host - 1) == 0) {
        char* hostList[] = {host};
        XTextProperty machine{};
        if (XStringListToTextProperty(hostList, 1, &machine) != 0) {
            XSetWMClientMachine(stop.display, stop.window, &machine);
            // Xlib allocated the value, and the property has its own copy by now.
            XFree(machine.value);
        }
    }
    // Xlib takes format 32 data as an array of long, even where long has 64 bits. Passing a
    // pid_t's address here would make it read too far. The window type and the Motif hints below
    // are longs for the same reason.
    const long pid = getpid();
    XChangeProperty(stop.display, stop.window, Intern(stop.display, "_NET_WM_PID"), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
    const long normal = static_cast<long>(Intern(stop.display, "_NET_WM_WINDOW_TYPE_NORMAL"));
    XChangeProperty(stop.display, stop.window, Intern(stop.display, "_NET_WM_WINDOW_TYPE"), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&normal), 1);
    // With this protocol set, a close arrives as a ClientMessage; without it the window manager
    // may cut the whole connection. The copy is there because the call wants a non-const pointer.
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
    // The first long says which of the next two count: 1 | 2 = 3, both. The functions come to 4 +
    // 8 + 32 = 44 and the decorations to 2 + 8 + 16 + 32 = 58.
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

// Puts the frame at the centre of the area, and tells the window manager
// that the place and the size are chosen and fixed.
void Place(const StopWindow& stop) {
    const Position at = StopFramePosition(stop.area, stop.client, stop.extents);
    XSizeHints hints{};
    hints.flags = USPosition | PPosition | PSize | PMinSize | PMaxSize | PWinGravity;
    hints.x = at.x;
    hints.y = at.y;
    // Equal minimum and maximum are what make the size fixed.
    hints.width = hints.min_width = hints.max_width = stop.client.width;
    hints.height = hints.min_height = hints.max_height = stop.client.height;
    // With this gravity the window manager takes x and y as the outer corner of the frame, so the
    // frame's position is passed on without adding the extents.
    hints.win_gravity = NorthWestGravity;
    // The hints go out before the move, so that a window manager handling the move can already
    // find the gravity.
    XSetWMNormalHints(stop.display, stop.window, &hints);
    XMoveWindow(stop.display, stop.window, at.x, at.y);
}

void DrawLabel(const StopWindow& stop) {
    // Without a font CreateStopWindow leaves draw null too, and the window stays a plain face.
    if (stop.font == nullptr || stop.draw == nullptr) {
        return;
    }
    // The vertical coordinate is the baseline, not the top of the letters.
    XftDrawStringUtf8(stop.draw, &stop.ink, stop.font, StopLabelLeft, stop.labelBaseline,
                      reinterpret_cast<const FcChar8*>(stop.label.data()), static_cast<int>(stop.label.size()));
}

}  // namespace

StopWindow CreateStopWindow(Display* display, Window root, const MonitorLayout& layout) {
    const int screen = DefaultScreen(display);
    StopWindow stop{};
    stop.display = display;
    stop.protocols = Intern(display, "WM_PROTOCOLS");
    stop.deleteWindow = Intern(display, "WM_DELETE_WINDOW");
    stop.frameExtentsAtom = Intern(display, "_NET_FRAME_EXTENTS");
    stop.label = Ascii(StopLabelText);
    stop.font = XftFontOpenName(display, screen, FontPattern);
    // These fixed measures stand when no font opens, so the window still gets a size.
    PixelSize label{StopLabelWidth, StopLabelHeight};
    if (stop.font != nullptr) {
        XGlyphInfo extents{};
        XftTextExtentsUtf8(display, stop.font, reinterpret_cast<const FcChar8*>(stop.label.data()),
                           static_cast<int>(stop.label.size()), &extents);
        // Uses the advance width and the font's full line height rather than the inked box, so the
        // size does not hang on which letters rise or descend. An ascent of 13 and a descent of 4
        // would give 17, with the baseline 13 below StopLabelTop.
        label = PixelSize{extents.xOff, stop.font->ascent + stop.font->descent};
        stop.labelBaseline = StopLabelTop + stop.font->ascent;
    } else {
        std::fprintf(stderr, "%s\n", FillLine(NoFontLine, {FontPattern}).c_str());
    }
    stop.client = StopClientSize(label);
    stop.area = PlacementArea(ReadWorkArea(display, root), layout.primary);

    XColor face{};
    face.red = face.green = face.blue = FaceLevel;
    face.flags = DoRed | DoGreen | DoBlue;
    const Colormap colours = DefaultColormap(display, screen);
    XSetWindowAttributes attributes{};
    attributes.background_pixel =
        XAllocColor(display, colours, &face) != 0 ? face.pixel : WhitePixel(display, screen);
    // These masks bring Expose, DestroyNotify and PropertyNotify, which HandleStopWindowEvent
    // waits for. The close message needs no mask.
    attributes.event_mask = ExposureMask | StructureNotifyMask | PropertyChangeMask;
    stop.window = XCreateWindow(display, root, 0, 0, static_cast<unsigned>(stop.client.width),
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
    // Placed first as if there were no frame, then again with the answer. The question comes after
    // the texts and hints, because a window manager estimates the frame from the window's
    // properties.
    stop.extents = FrameExtents{0, 0, 0, 0};
    Place(stop);
    stop.extents = AskFrameExtents(stop, root);
    Place(stop);
    return stop;
}

void ShowStopWindow(StopWindow& stop) {
    XMapRaised(stop.display, stop.window);
    // Xlib buffers requests; without the flush the map could sit unsent while the program waits.
    XFlush(stop.display);
}

bool HandleStopWindowEvent(StopWindow& stop, const XEvent& event) {
    switch (event.type) {
        case Expose:
            // count tells how many Expose events are still to follow: for 2, 1, 0 the label is
            // drawn once, at the last.
            if (event.xexpose.window == stop.window && event.xexpose.count == 0) {
                DrawLabel(stop);
            }
            return false;
        case ClientMessage:
            // data.l is meaningful only for format 32, so the format is checked before the first
            // long is compared.
            return event.xclient.window == stop.window && event.xclient.message_type == stop.protocols &&
                   event.xclient.format == 32 && static_cast<Atom>(event.xclient.data.l[0]) == stop.deleteWindow;
        case DestroyNotify:
            return event.xdestroywindow.window == stop.window;
        case PropertyNotify:
            // A frame that turns out other than expected is centred again.
            if (event.xproperty.window == stop.window && event.xproperty.atom == stop.frameExtentsAtom) {
                const std::optional<FrameExtents> extents = ReadFrameExtents(stop.display, stop.window);
                // Equal extents are ignored, because Place would pull a window the user has moved
                // back to the centre. If the property cannot be read, the old extents stay.
                if (extents && *extents != stop.extents) {
                    stop.extents = *extents;
                    Place(stop);
                }
            }
            return false;
        default:
            return false;
    }
}
