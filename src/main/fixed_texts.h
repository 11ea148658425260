#pragma once

// The program's fixed texts, in UTF-16 as the wide Windows calls take them.
// TitleText captions both the usage message box and the stop window.
inline constexpr char16_t TitleText[] = u"Tethra - by the Tethra team";

// Lines end with a carriage return alone, and two stand before the example.
inline constexpr char16_t UsageText[] =
    u"Please start with 'X Y WIDTH HEIGHT' as parameter\r"
    u"- 'X'/'Y' equals StartCoordinate\r"
    u"- WIDTH/HEIGHT for width and height of Window to trap mouse into\r"
    u"\r"
    u"example: tethra.exe 0 0 1920 1080";
