/*
 * Runs a callback on Ctrl+Alt+Shift+Backspace and keeps that key's events from the filters after
 * it. The filter is installed from construction to destruction.
 */
#include "kwin/release_key_kwin.h"

#include <input_event.h>

ReleaseKeyFilter::ReleaseKeyFilter(std::function<void()> pressed)
    : KWin::InputEventFilter(KWin::InputFilterOrder::GlobalShortcut), pressed_(std::move(pressed)) {
    KWin::input()->installInputEventFilter(this);
}

ReleaseKeyFilter::~ReleaseKeyFilter() {
    KWin::input()->uninstallInputEventFilter(this);
}

bool ReleaseKeyFilter::keyboardKey(KWin::KeyboardKeyEvent* event) {
    if (event->key != Qt::Key_Backspace) {
        return false;
    }
    // Judged before the modifiers, which may have been let go before Backspace.
    if (event->state == KWin::KeyboardKeyState::Released) {
        const bool kept = held_;
        held_ = false;
        return kept;
    }
    constexpr Qt::KeyboardModifiers Relevant = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier |
                                               Qt::MetaModifier;
    if ((event->modifiers & Relevant) != (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) {
        return held_;
    }
    // Key repeats are kept too, but only the first press runs the callback.
    if (event->state == KWin::KeyboardKeyState::Pressed) {
        held_ = true;
        pressed_();
    }
    return true;
}
