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

// Window managers take a move in different ways: most put the frame's corner
// where the client asks (north-west gravity), some put the client's own
// corner there, some change the size on the way (a least height). So the
// window is not moved once and trusted: after each move the place is
// measured, and the next move corrects by what is still off, until the frame
// stands centred. This is the pure part of that: what to ask for next, given
// what was seen. A move counts as answered once the window was seen to move
// or change size, or after MoveAnswerBound; corrections go on for
// FollowSpell after the last move (a window manager may place the window
// again soon after mapping it), at most MostMoves per placement, and then
// stop, so a window moved by hand later stays where it was put.
using PlacementClock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds MoveAnswerBound{250};
constexpr std::chrono::milliseconds FollowSpell{1000};
constexpr int MostMoves = 6;

struct StopPlacement {
    PixelRect area;
    bool active;
    PlacementClock::time_point until;
    int moves;
    // The last position asked for, and the window as it was then, while the
    // window manager has not visibly answered.
    Position asked;
    bool awaiting;
    WindowSight seenWhenAsked;
    PlacementClock::time_point askedAt;
    // asked less the client's corner, learned from a move that landed the
    // frame in the middle: what tells how this window manager takes a move,
    // whatever frame it was told with. Empty until then, when a move is
    // taken as the frame's corner.
    std::optional<Position> clientShift;
};

// A move to ask for: the position for XMoveWindow, and where the frame's
// corner should then be (for the position hint).
struct PlacementMove {
    Position ask;
    Position frame;
};

// The placement of a new window, made at the centre for its client size and
// no frame: asked is where it was made.
StopPlacement FirstPlacement(PixelRect area, PixelSize client, PlacementClock::time_point now);

// A new area (monitors or work area changed): the window is centred in it,
// wherever it stands now.
std::optional<PlacementMove> PlaceInNewArea(StopPlacement& placement, PixelRect area, const WindowSight& seen,
                                            PlacementClock::time_point now);

// Something may have moved the window, or the frame is told anew: the
// correction to ask for, if one is due.
std::optional<PlacementMove> ReviewPlacement(StopPlacement& placement, const WindowSight& seen,
                                             PlacementClock::time_point now);

// Whether a move has gone unanswered for so long that the window should be
// measured again without waiting for an event.
bool PlacementReviewDue(const StopPlacement& placement, PlacementClock::time_point now);
