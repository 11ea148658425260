#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "geometry.h"

// One row of tests/trap/edge_outcomes.txt: a rectangle, where a pointer
// pushed past each edge stops (none where that axis has no point at rest)
// and where the rule puts back one found past it. Edges in the order left,
// right, top, bottom.
struct EdgeOutcome {
    std::string name;
    TrapArea area;
    std::optional<std::int32_t> stop[4];
    std::int32_t back[4];
};

// The table's rows; a line that does not read is a failed expectation.
std::vector<EdgeOutcome> ReadEdgeOutcomes(const std::string& path);
