#include "stop_window_layout.h"

namespace {

struct TemplateWriter {
    StopWindowTemplate& target;
    std::size_t next;

    void Word(std::uint32_t value) {
        target.units[next++] = static_cast<std::uint16_t>(value);
    }
    void DoubleWord(std::uint32_t value) {
        Word(value & 0xFFFF);
        Word(value >> 16);
    }
    void Text(const char16_t* text) {
        do {
            Word(*text);
        } while (*text++ != 0);
    }
};

// The sum is taken unsigned: a work area whose edges add up to less than
// the window's size puts the window at 0, never at a negative position.
std::int32_t CentreOnAxis(std::int32_t low, std::int32_t high, std::int32_t size) {
    const std::uint32_t sum = static_cast<std::uint32_t>(low) + static_cast<std::uint32_t>(high);
    const std::uint32_t extent = static_cast<std::uint32_t>(size);
    if (sum < extent) {
        return 0;
    }
    return static_cast<std::int32_t>((sum - extent) / 2);
}

}  // namespace

StopWindowTemplate FillStopWindowTemplate() {
    StopWindowTemplate result{};
    TemplateWriter write{result, 0};
    write.Word(1);            // dlgVer
    write.Word(0xFFFF);       // signature: the extended form
    write.DoubleWord(0);      // helpID
    write.DoubleWord(0);      // exStyle
    write.DoubleWord(StopWindowStyle);
    write.Word(0);            // cDlgItems: the label is added afterwards, in pixels
    write.Word(0);            // x and y: DS_CENTER places the first creation
    write.Word(0);
    write.Word(static_cast<std::uint32_t>(StopClientWidth));
    write.Word(static_cast<std::uint32_t>(StopClientHeight));
    write.Word(0);            // no menu
    write.Word(0);            // the system's dialog class
    write.Text(u" ");         // replaced by the title before the window is shown
    write.Word(8);            // pointsize
    write.Word(400);          // weight: FW_NORMAL
    write.Word(0);            // italic 0 in the low byte, ANSI_CHARSET 0 in the high byte
    write.Text(u"MS Sans Serif");
    return result;
}

PixelSize StopWindowFullSize(PixelRect client, PixelRect window) {
    const std::int32_t frameWidth = (window.right - window.left) - (client.right - client.left);
    const std::int32_t frameHeight = (window.bottom - window.top) - (client.bottom - client.top);
    return PixelSize{StopClientWidth + frameWidth, StopClientHeight + frameHeight};
}

Position CentreInWorkArea(PixelRect workArea, PixelSize size) {
    return Position{CentreOnAxis(workArea.left, workArea.right, size.width),
                    CentreOnAxis(workArea.top, workArea.bottom, size.height)};
}
