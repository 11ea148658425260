/*
 * Works out where the stop window must go for its whole frame, borders included, to stand in the
 * middle of an area, and corrects the position when the window manager puts it elsewhere. Nothing
 * here talks to X: the caller passes in what it sees and the time, and gets back the move to make,
 * if there is one. FirstPlacement starts the state, PlaceInNewArea restarts it for another area,
 * and ReviewPlacement judges each later sight against the last move asked for.
 */
#include "x11/stop_window_placement.h"

#include <algorithm>

#include "ui/stop_window_shape.h"
#include "x11/desktop_scale.h"

namespace {

Position Plus(Position a, Position b) {
    return Position{a.x + b.x, a.y + b.y};
}

Position Minus(Position a, Position b) {
    return Position{a.x - b.x, a.y - b.y};
}

bool SameSize(PixelSize a, PixelSize b) {
    return a.width == b.width && a.height == b.height;
}

// Records a move together with the sight it was based on, which is how ReviewPlacement later tells
// an answer from a window that has not moved. Each move starts FollowSpell afresh, so it is the
// count of moves that bounds the corrections.
PlacementMove Ask(StopPlacement& placement, Position ask, Position frame, const WindowSight& seen,
                  PlacementClock::time_point now) {
    placement.asked = ask;
    placement.awaiting = true;
    placement.seenWhenAsked = seen;
    placement.askedAt = now;
    placement.until = now + FollowSpell;
    ++placement.moves;
    return PlacementMove{ask, frame};
}

}  // namespace

// The size is in pixels and already scaled, so the font library does not apply the dpi a second
// time.
std::string StopLabelFontPattern(double dpi) {
    return "DejaVu Sans:pixelsize=" + std::to_string(ScaledPixels(LabelPixelSize, dpi)) + ":antialias=true";
}

PixelSize StopLabelMargins(double dpi) {
    return PixelSize{ScaledPixels(StopLabelLeft, dpi), ScaledPixels(StopLabelTop, dpi)};
}

PixelSize StopClientSize(PixelSize label, PixelSize margins) {
    return PixelSize{margins.width + label.width + margins.width, margins.height + label.height + margins.height};
}

// A work area may span several monitors, so it is cut to the primary one: 0, 27, 3840, 1080 with a
// primary of 1920, 0, 3840, 1080 leaves 1920, 27, 3840, 1080. If the two do not overlap, the
// primary is used whole.
PixelRect PlacementArea(std::optional<PixelRect> workArea, PixelRect primary) {
    if (!workArea) {
        return primary;
    }
    const PixelRect cut{std::max(workArea->left, primary.left), std::max(workArea->top, primary.top),
                        std::min(workArea->right, primary.right), std::min(workArea->bottom, primary.bottom)};
    if (cut.left >= cut.right || cut.top >= cut.bottom) {
        return primary;
    }
    return cut;
}

Position StopFramePosition(PixelRect area, PixelSize client, FrameExtents extents) {
    const PixelSize frame{client.width + extents.left + extents.right, client.height + extents.top + extents.bottom};
    return CentreInWorkArea(area, frame);
}

// With the client at 100 100 and extents of 4 left and 24 top, the frame's corner is 96 76.
Position FrameCorner(const WindowSight& seen) {
    return Position{seen.client.x - seen.extents.left, seen.client.y - seen.extents.top};
}

StopPlacement FirstPlacement(PixelRect area, PixelSize client, PlacementClock::time_point now) {
    const Position at = StopFramePosition(area, client, FrameExtents{0, 0, 0, 0});
    const WindowSight made{at, client, FrameExtents{0, 0, 0, 0}};
    StopPlacement placement{area, true, now, 0, at, false, made, now, std::nullopt};
    // The first position counts as a move already asked for, so the next review waits for an
    // answer to it. The returned move is not needed.
    Ask(placement, at, at, made, now);
    return placement;
}

std::optional<PlacementMove> PlaceInNewArea(StopPlacement& placement, PixelRect area, const WindowSight& seen,
                                            PlacementClock::time_point now) {
    placement.area = area;
    placement.active = true;
    placement.moves = 0;
    placement.awaiting = false;
    placement.until = now + FollowSpell;
    const Position frame = StopFramePosition(area, seen.size, seen.extents);
    // No move is needed now, but the placement stays active: if the extents change before the
    // spell ends, a review can still correct it.
    if (FrameCorner(seen) == frame) {
        return std::nullopt;
    }
    // Where the window stands says nothing of how the window manager takes
    // a move (it may have been moved by hand): ask as the last placement
    // that landed taught.
    Position ask = frame;
    if (placement.clientShift) {
        // The shift is what was asked minus where the client landed. If asking for 96 76 put the
        // client at 100 100, it is -4 -24; for a frame at 500 300 the client belongs at 504 324,
        // so 500 300 is asked for.
        ask = Plus(Position{frame.x + seen.extents.left, frame.y + seen.extents.top}, *placement.clientShift);
    }
    return Ask(placement, ask, frame, seen, now);
}

std::optional<PlacementMove> ReviewPlacement(StopPlacement& placement, const WindowSight& seen,
                                             PlacementClock::time_point now) {
    if (!placement.active) {
        return std::nullopt;
    }
    if (now >= placement.until) {
        placement.active = false;
        return std::nullopt;
    }
    bool answered = false;
    if (placement.awaiting) {
        // A frame told anew is no answer: the window manager may not have
        // taken the move yet.
        const bool moved = !(seen.client == placement.seenWhenAsked.client) ||
                           !SameSize(seen.size, placement.seenWhenAsked.size);
        // Until MoveAnswerBound has passed, an unmoved window may still be about to move, and
        // asking again would correct from an outdated position. After that the review goes on
        // without an answer.
        if (!moved && now - placement.askedAt < MoveAnswerBound) {
            return std::nullopt;
        }
        placement.awaiting = false;
        answered = moved;
    }
    const Position frame = StopFramePosition(placement.area, seen.size, seen.extents);
    const Position corner = FrameCorner(seen);
    if (corner == frame) {
        // Only a move that was answered teaches the shift; otherwise the position may owe nothing
        // to what was asked.
        if (answered) {
            placement.clientShift = Minus(placement.asked, seen.client);
        }
        return std::nullopt;
    }
    // Keeps a window manager that insists on its own position from being asked without end. Below
    // the limit the error is taken off the last request: if asking for 500 300 put the frame at
    // 504 324, the next request is 496 276.
    if (placement.moves >= MostMoves) {
        return std::nullopt;
    }
    // The window manager took the last move in its own way; the same way
    // again, shifted by what is off, lands the frame in the middle.
    return Ask(placement, Plus(placement.asked, Minus(frame, corner)), frame, seen, now);
}

// Uses the same bound as ReviewPlacement, so a review made once this is true is not turned away as
// too early.
bool PlacementReviewDue(const StopPlacement& placement, PlacementClock::time_point now) {
    return placement.active && placement.awaiting && now - placement.askedAt >= MoveAnswerBound;
}
