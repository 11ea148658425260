#pragma once

#include <cstddef>
#include <cstdint>

// The extended dialog template (DLGTEMPLATEEX with no items), filled at run
// time because the executable carries no resources. It is a sequence of
// 16-bit units; each 32-bit field takes two units, low half first, as
// Windows lays it out in memory. No Windows type appears here, so the native
// tests check every unit.
constexpr std::size_t StopWindowTemplateUnits = 34;

struct StopWindowTemplate {
    // CreateDialogIndirectParamW wants the template DWORD-aligned.
    alignas(4) std::uint16_t units[StopWindowTemplateUnits];
};

// WS_SYSMENU | WS_MINIMIZEBOX, the window's own choice, with DS_CENTER,
// DS_SETFONT, DS_NOFAILCREATE and DS_3DLOOK; no WS_VISIBLE, so the window
// stays hidden until it is shown, and no WS_POPUP, so it gets a title bar.
constexpr std::uint32_t StopWindowStyle = 0x80000 | 0x20000 | 0x800 | 0x40 | 0x10 | 0x4;

// The template of the stop window, its client area (stop_window_shape.h)
// given in dialog units.
StopWindowTemplate FillStopWindowTemplate();
