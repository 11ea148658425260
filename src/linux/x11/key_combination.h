#pragma once

#include <X11/Xlib.h>

#include <vector>

// Ctrl+Alt+Shift+Backspace, GNOME's way out from the keyboard (the extension
// binds the same): a passive grab of the key on the root window, so that it
// reaches tethra whichever window has the focus, and ends the run as closing
// the stop window does. A grab is for one exact state of the modifiers, so
// the combination is grabbed once with each combination of the lock keys
// (Caps Lock, and Num Lock and Scroll Lock where the keyboard's modifier map
// has them).
struct KeyCombination {
    KeyCode key;
    std::vector<unsigned int> modifiers;  // each state grabbed; none where nothing is
};

// Grabs the combination. Where another client already holds it in any of
// those states (BadAccess: another program, or an earlier tethra, which the
// key then goes on ending), nothing is kept and one line says so; the run
// goes on.
KeyCombination GrabKeyCombination(Display* display, Window root);

// After a change of the keyboard's mapping (event a MappingNotify, from
// xmodmap or setxkbmap), where the key's code and the lock keys' bits may
// have moved: Xlib's tables brought up to date, and the grabs made again if
// tethra holds them. A combination another client held stays that client's.
void FollowKeyboardMapping(KeyCombination& keys, Display* display, Window root, XEvent& event);

// Whether event is the combination pressed.
bool IsKeyCombination(const KeyCombination& keys, const XEvent& event);
