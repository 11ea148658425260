#pragma once

#include <optional>

#include "geometry.h"

// The stop window's arithmetic, in root pixels. The client area is laid out
// as on Windows, where the text stands StopLabelLeft pixels from the left and
// StopLabelTop from the top and its box leaves about as much blank to its
// right: here the text gets those margins on both sides, which also leaves
// the title bar room for the whole title.
PixelSize StopClientSize(PixelSize label);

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

// The top-left corner of the frame, which is also the position to ask for
// under the default (north-west) gravity.
Position StopFramePosition(PixelRect area, PixelSize client, FrameExtents extents);
