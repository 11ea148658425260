#pragma once

#include "geometry.h"

// Where a pointer read at p is to be put so that it is inside area. A
// coordinate past an edge goes one pixel short of that edge, inside. The
// caller tells a needed move by comparing the result with p: a correction
// that wraps around can give back p itself.
Position ConfinePoint(const TrapArea& area, Position p);
