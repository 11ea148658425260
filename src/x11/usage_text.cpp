#include "x11/usage_text.h"

#include <string_view>

#include "main/texts.h"

std::string NativeUsageText() {
    std::string text;
    for (const char16_t unit : std::u16string_view(UsageText)) {
        // The Windows texts are ASCII, so each unit is one byte.
        text.push_back(unit == u'\r' ? '\n' : static_cast<char>(unit));
    }
    constexpr std::string_view WindowsName = "tethra.exe";
    const std::size_t name = text.rfind(WindowsName);
    if (name != std::string::npos) {
        text.replace(name, WindowsName.size(), "tethra");
    }
    text.push_back('\n');
    return text;
}
