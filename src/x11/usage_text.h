#pragma once

#include <string>

// The Windows usage message as a terminal shows it: line feeds for its
// carriage returns, the example naming this program, one closing line feed.
std::string NativeUsageText();
