#pragma once

#include <string>

// The Linux program's usage text: its forms, the example for one 1920 x 1080
// monitor, and where to find the command for each monitor. tethra.exe keeps
// its own message box text; this one is written for a terminal.
std::string NativeUsageText();
