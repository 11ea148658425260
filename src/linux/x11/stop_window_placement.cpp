#include "linux/x11/stop_window_placement.h"

#include <algorithm>

#include "ui/stop_window_shape.h"
#include "linux/x11/desktop_scale.h"

namespace {

Position Plus(Position a, Position b) {
    return Position{a.x + b.x, a.y + b.y};
}

Position Minus(Position a, Position b) {
    return Position{a.x - b.x, a.y - b.y};
}

bool SameSight(const WindowSight& a, const WindowSight& b) {
    return a.client == b.client && a.size.width == b.size.width && a.size.height == b.size.height &&
           a.extents == b.extents;
}

PlacementMove Ask(StopPlacement& placement, Position ask, Position frame, const WindowSight& seen,
                  PlacementClock::time_point now) {
    placement.asked = ask;
    placement.askedAt = now;
    placement.awaiting = true;
    placement.lastSeen = seen;
    placement.lastChange = now;
    return PlacementMove{ask, frame};
}

// Done with the window for now: still for SettleTime, and the last move
// answered.
bool Settled(const StopPlacement& placement, PlacementClock::time_point now) {
    if (now - placement.lastChange < SettleTime) {
        return false;
    }
    return !placement.awaiting || placement.lastChange > placement.askedAt ||
           now - placement.askedAt >= MoveAnswerBound;
}

}  // namespace

std::string StopLabelFontPattern(double dpi) {
    return "DejaVu Sans:pixelsize=" + std::to_string(ScaledPixels(LabelPixelSize, dpi)) + ":antialias=true";
}

PixelSize StopLabelMargins(double dpi) {
    return PixelSize{ScaledPixels(StopLabelLeft, dpi), ScaledPixels(StopLabelTop, dpi)};
}

PixelSize StopClientSize(PixelSize label, PixelSize margins) {
    return PixelSize{margins.width + label.width + margins.width, margins.height + label.height + margins.height};
}

Position StopLabelCorner(PixelSize shown, PixelSize label) {
    return Position{(shown.width - label.width) / 2, (shown.height - label.height) / 2};
}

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

Position FrameCorner(const WindowSight& seen) {
    return Position{seen.client.x - seen.extents.left, seen.client.y - seen.extents.top};
}

StopPlacement FirstPlacement(PixelRect area, PixelSize client, PlacementClock::time_point now) {
    const Position at = StopFramePosition(area, client, FrameExtents{0, 0, 0, 0});
    const WindowSight made{at, client, FrameExtents{0, 0, 0, 0}};
    StopPlacement placement{area, true, 0, at, now, false, made, now};
    Ask(placement, at, at, made, now);
    return placement;
}

std::optional<PlacementMove> PlaceInNewArea(StopPlacement& placement, PixelRect area, const WindowSight& seen,
                                            PlacementClock::time_point now) {
    placement.area = area;
    placement.active = true;
    placement.corrections = 0;
    const Position frame = StopFramePosition(area, seen.size, seen.extents);
    if (FrameCorner(seen) == frame) {
        // Centred as far as can be told; the next review, once the window
        // is framed and still, tells for sure.
        placement.awaiting = true;
        placement.askedAt = now;
        return std::nullopt;
    }
    // Where the window stands says nothing of how the window manager takes
    // a move (it may have been moved by hand): asked as the frame's corner,
    // as the conventions have it, and corrected from there.
    return Ask(placement, frame, frame, seen, now);
}

std::optional<PlacementMove> ReviewPlacement(StopPlacement& placement, const WindowSight& seen,
                                             PlacementClock::time_point now) {
    if (!placement.active) {
        return std::nullopt;
    }
    if (!SameSight(seen, placement.lastSeen)) {
        placement.lastSeen = seen;
        placement.lastChange = now;
    }
    if (!Settled(placement, now)) {
        return std::nullopt;
    }
    placement.awaiting = false;
    const Position frame = StopFramePosition(placement.area, seen.size, seen.extents);
    const Position corner = FrameCorner(seen);
    if (corner == frame || placement.corrections >= MostCorrections) {
        placement.active = false;
        return std::nullopt;
    }
    ++placement.corrections;
    return Ask(placement, Plus(placement.asked, Minus(frame, corner)), frame, seen, now);
}

bool PlacementReviewDue(const StopPlacement& placement, PlacementClock::time_point now) {
    return placement.active && Settled(placement, now);
}
