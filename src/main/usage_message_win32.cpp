/*
 * Waits five milliseconds, then blocks in a task-modal box without an owner, its UTF-16 texts
 * passed on unconverted.
 */
#include "main/usage_message_win32.h"

#include <windows.h>

#include "main/fixed_texts.h"

void ShowUsageMessage() {
    constexpr UINT style = MB_OK | MB_TASKMODAL | MB_SETFOREGROUND;
    static_assert(style == 0x12000);
    Sleep(5);
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(UsageText), reinterpret_cast<const wchar_t*>(TitleText),
                style);
}
