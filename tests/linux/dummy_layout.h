#pragma once

#include <vector>

#include "geometry.h"
#include "linux/monitor_list.h"

// Xorg's dummy layout of the end-to-end tests: a 1024 x 768 monitor left of
// a 1280 x 1024 primary one, whose corner on the root is the trap's 0 0.
inline const std::vector<Monitor> LeftOfPrimary = {
    Monitor{"DUMMY0", PixelRect{1024, 0, 2304, 1024}, true},
    Monitor{"DUMMY1", PixelRect{0, 0, 1024, 768}, false},
};
inline constexpr Position PrimaryCorner{1024, 0};
