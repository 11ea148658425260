#pragma once

// What the probe and its hook DLL agree on: the message that asks the hook
// for the fonts, the property each window's font comes back in, and the
// hook's exported name.
inline constexpr wchar_t ProbeFontRequest[] = L"TethraProbeFontRequest";
inline constexpr wchar_t ProbeFontProperty[] = L"TethraProbeFont";
inline constexpr char ProbeFontHookName[] = "ProbeFontHook";
inline constexpr wchar_t ProbeHookFile[] = L"probe_hook.dll";
