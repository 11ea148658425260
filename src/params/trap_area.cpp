/*
 * Gives the shared rectangle its storage, zeroed without any start-up code.
 */
#include "trap_area.h"

constinit TrapArea SharedTrapArea{0, 0, 0, 0};
