#pragma once

#include <cstddef>
#include <cstdint>

#include "../geometry.h"

// Everything about the stop window's shape and place: its template, its
// client area, its label, and where it goes on the screen. No platform type
// appears here, so all of it can be checked natively.

// The client area. The template gives it in dialog units for the first
// creation; the window is then resized so that the client area has exactly
// this many pixels, whatever the system's frame measures.
constexpr std::int32_t StopClientWidth = 260;
constexpr std::int32_t StopClientHeight = 20;

// The window's one control: a static label, placed in client pixels as they
// stand (not dialog units) so that it ends flush with the client area's
// right and bottom edges.
inline constexpr char16_t StopLabelText[] = u"close this Window to stop!";
constexpr std::int32_t StopLabelId = 100;
constexpr std::int32_t StopLabelLeft = 60;
constexpr std::int32_t StopLabelTop = 2;
constexpr std::int32_t StopLabelWidth = StopClientWidth - StopLabelLeft;
constexpr std::int32_t StopLabelHeight = StopClientHeight - StopLabelTop;

// The extended dialog template (DLGTEMPLATEEX with no items), filled at run
// time because the executable carries no resources. It is a sequence of
// 16-bit units; each 32-bit field takes two units, low half first, as
// Windows lays it out in memory.
constexpr std::size_t StopWindowTemplateUnits = 34;

struct StopWindowTemplate {
    // CreateDialogIndirectParamW wants the template DWORD-aligned.
    alignas(4) std::uint16_t units[StopWindowTemplateUnits];
};

// WS_SYSMENU | WS_MINIMIZEBOX, the window's own choice, with DS_CENTER,
// DS_SETFONT, DS_NOFAILCREATE and DS_3DLOOK; no WS_VISIBLE, so the window
// stays hidden until it is shown, and no WS_POPUP, so it gets a title bar.
constexpr std::uint32_t StopWindowStyle = 0x80000 | 0x20000 | 0x800 | 0x40 | 0x10 | 0x4;

StopWindowTemplate FillStopWindowTemplate();

// The whole window's size that gives a client area of exactly
// StopClientWidth x StopClientHeight pixels, from the client and window
// rectangles of the window as first created.
PixelSize StopWindowFullSize(PixelRect client, PixelRect window);

// Where a window of the given size is centred in the work area; a work area
// narrower or lower than the window puts it at 0 on that axis.
Position CentreInWorkArea(PixelRect workArea, PixelSize size);
