#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "geometry.h"

// The stop window's arithmetic, in root pixels. The client area is laid out
// as on Windows, where the text stands StopLabelLeft pixels from the left and
// StopLabelTop from the top and its box leaves about as much blank to its
// right: here the text gets those margins on both sides, which also leaves
// the title bar room for the whole title. Every length is given for 96 dpi
// and follows the desktop's dpi (desktop_scale.h).

// The label's face; its pixel size is LabelPixelSize at 96 dpi.
constexpr int LabelPixelSize = 13;
std::string StopLabelFontPattern(double dpi);

// The margins around the label's text.
PixelSize StopLabelMargins(double dpi);

PixelSize StopClientSize(PixelSize label, PixelSize margins);

// The label's top-left corner in a client area of the size the window
// manager gave: in its middle, which is at the margins when the size is the
// one asked for.
Position StopLabelCorner(PixelSize shown, PixelSize label);

// The window manager's frame around the client area (_NET_FRAME_EXTENTS);
// all zero without a window manager.
struct FrameExtents {
    int left;
    int right;
    int top;
    int bottom;

    bool operator==(const FrameExtents&) const = default;
};

// Where the frame is centred: the work area cut down to the primary monitor,
// or the primary monitor alone when there is no work area or the two do not
// overlap.
PixelRect PlacementArea(std::optional<PixelRect> workArea, PixelRect primary);

// The top-left corner of the frame centred in the area.
Position StopFramePosition(PixelRect area, PixelSize client, FrameExtents extents);

// Where the window is, as measured on the server: its client area's corner
// on the root and its size, and the frame's extents as last told.
struct WindowSight {
    Position client;
    PixelSize size;
    FrameExtents extents;
};

// The frame's top-left corner on the root.
Position FrameCorner(const WindowSight& seen);

// The placement rule. Tethra asks for the frame's centred place when it
// makes the window and whenever the work area or the monitors change. Each
// time the window manager is done with the window (framed, answered and
// still for SettleTime), a frame that stands elsewhere is moved by the
// measured difference, at most MostCorrections times a placement, and a
// frame seen centred is left alone from then on.
// Managers take a move in different ways (most put the frame's corner where
// the client asks, fvwm3 and herbstluftwm at times the client's own corner,
// i3 and kwin_x11 change the size on the way), and the difference mends
// each: the next request is the last one shifted by what is off. A move
// counts as answered once the window was seen to change, or after
// MoveAnswerBound. This is the pure part: what to ask for next, given what
// was seen.
using PlacementClock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds SettleTime{100};
constexpr std::chrono::milliseconds MoveAnswerBound{250};
constexpr int MostCorrections = 3;

struct StopPlacement {
    PixelRect area;
    // Until the frame is seen centred, or the corrections are spent.
    bool active;
    int corrections;
    // The last position asked for and when, and whether the window manager
    // is still to answer it.
    Position asked;
    PlacementClock::time_point askedAt;
    bool awaiting;
    // The window as last seen, and when it was last seen to change.
    WindowSight lastSeen;
    PlacementClock::time_point lastChange;
};

// A move to ask for: the position for XMoveWindow, and where the frame's
// corner should then be (for the position hint).
struct PlacementMove {
    Position ask;
    Position frame;
};

// The placement of a new window, made at the centre for its client size and
// no frame: asked is where it was made, and the manager's framing of it is
// the answer awaited.
StopPlacement FirstPlacement(PixelRect area, PixelSize client, PlacementClock::time_point now);

// A new area (monitors or work area changed): the frame is asked to its
// centre, wherever it stands now, unless it stands there already.
std::optional<PlacementMove> PlaceInNewArea(StopPlacement& placement, PixelRect area, const WindowSight& seen,
                                            PlacementClock::time_point now);

// The window as measured now, once it is framed (at each of its events
// and whenever PlacementReviewDue says): the correction to ask for, if one
// is due.
std::optional<PlacementMove> ReviewPlacement(StopPlacement& placement, const WindowSight& seen,
                                             PlacementClock::time_point now);

// Whether the window should be measured again without waiting for an
// event: it has been still for SettleTime, or a move has gone unanswered
// for MoveAnswerBound.
bool PlacementReviewDue(const StopPlacement& placement, PlacementClock::time_point now);
