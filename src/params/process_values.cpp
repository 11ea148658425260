/*
 * Holds the run's shared values, constant-initialised before any dynamic initialiser runs.
 */
#include "params/process_values.h"

namespace {

constexpr char16_t EmptyText[] = u"";

}  // namespace

constinit const char16_t* ArgumentText = EmptyText;
constinit TrapArea SharedTrapArea{0, 0, 0, 0};
