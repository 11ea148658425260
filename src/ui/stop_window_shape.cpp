#include "ui/stop_window_shape.h"

namespace {

// The sum is taken unsigned: a work area whose edges add up to less than
// the window's size puts the window at 0, never at a negative position.
std::int32_t CentreOnAxis(std::int32_t low, std::int32_t high, std::int32_t size) {
    const std::uint32_t sum = static_cast<std::uint32_t>(low) + static_cast<std::uint32_t>(high);
    const std::uint32_t extent = static_cast<std::uint32_t>(size);
    if (sum < extent) {
        return 0;
    }
    return static_cast<std::int32_t>((sum - extent) / 2);
}

}  // namespace

PixelSize StopWindowFullSize(PixelRect client, PixelRect window) {
    const std::int32_t frameWidth = (window.right - window.left) - (client.right - client.left);
    const std::int32_t frameHeight = (window.bottom - window.top) - (client.bottom - client.top);
    return PixelSize{StopClientWidth + frameWidth, StopClientHeight + frameHeight};
}

Position CentreInWorkArea(PixelRect workArea, PixelSize size) {
    return Position{CentreOnAxis(workArea.left, workArea.right, size.width),
                    CentreOnAxis(workArea.top, workArea.bottom, size.height)};
}
