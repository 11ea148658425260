#include "x11/stop_window_placement.h"

#include <algorithm>

#include "ui/stop_window_shape.h"

PixelSize StopClientSize(PixelSize label) {
    return PixelSize{StopLabelLeft + label.width + StopLabelLeft, StopLabelTop + label.height + StopLabelTop};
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
