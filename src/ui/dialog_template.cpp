#include "ui/dialog_template.h"

#include "ui/stop_window_shape.h"

namespace {

struct TemplateWriter {
    StopWindowTemplate& target;
    std::size_t next;

    void Word(std::uint32_t value) { target.units[next++] = static_cast<std::uint16_t>(value); }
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

}  // namespace

StopWindowTemplate FillStopWindowTemplate() {
    StopWindowTemplate result{};
    TemplateWriter write{result, 0};
    write.Word(1);        // dlgVer
    write.Word(0xFFFF);   // signature: the extended form
    write.DoubleWord(0);  // helpID
    write.DoubleWord(0);  // exStyle
    write.DoubleWord(StopWindowStyle);
    write.Word(0);  // cDlgItems: the label is added afterwards, in pixels
    write.Word(0);  // x and y: DS_CENTER places the first creation
    write.Word(0);
    write.Word(static_cast<std::uint32_t>(StopClientWidth));
    write.Word(static_cast<std::uint32_t>(StopClientHeight));
    write.Word(0);     // no menu
    write.Word(0);     // the system's dialog class
    write.Text(u" ");  // replaced by the title before the window is shown
    write.Word(8);     // pointsize
    write.Word(400);   // weight: FW_NORMAL
    write.Word(0);     // italic 0 in the low byte, ANSI_CHARSET 0 in the high byte
    write.Text(u"MS Sans Serif");
    return result;
}
