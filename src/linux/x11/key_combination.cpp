#include "linux/x11/key_combination.h"

#include <X11/Xproto.h>
#include <X11/keysym.h>

#include <algorithm>

#include "linux/program_messages.h"

namespace {

// The modifier bit that a key of the keysym sets in the keyboard's modifier
// map, or 0 where none does.
unsigned int ModifierOf(Display* display, const XModifierKeymap* map, KeySym keysym) {
    const KeyCode code = XKeysymToKeycode(display, keysym);
    if (code == 0) {
        return 0;
    }
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int i = 0; i < map->max_keypermod; ++i) {
            if (map->modifiermap[modifier * map->max_keypermod + i] == code) {
                return 1U << modifier;
            }
        }
    }
    return 0;
}

// The set of states: base with each combination of the locks.
std::vector<unsigned int> WithEveryLock(unsigned int base, const std::vector<unsigned int>& locks) {
    std::vector<unsigned int> states{base};
    for (const unsigned int lock : locks) {
        if (lock == 0 || (base & lock) != 0 || std::find(states.begin(), states.end(), base | lock) != states.end()) {
            continue;
        }
        const std::size_t count = states.size();
        for (std::size_t i = 0; i < count; ++i) {
            states.push_back(states[i] | lock);
        }
    }
    return states;
}

bool refused = false;
XErrorHandler usualHandler = nullptr;

// Takes the grab's BadAccess, which only says that another client holds
// the combination; anything else goes to the usual handler.
int NoteRefusal(Display* display, XErrorEvent* error) {
    if (error->error_code == BadAccess && error->request_code == X_GrabKey) {
        refused = true;
        return 0;
    }
    return usualHandler != nullptr ? usualHandler(display, error) : 0;
}

}  // namespace

KeyCombination GrabKeyCombination(Display* display, Window root) {
    const KeyCode key = XKeysymToKeycode(display, XK_BackSpace);
    if (key == 0) {
        return KeyCombination{0, {}};
    }
    XModifierKeymap* const map = XGetModifierMapping(display);
    unsigned int alt = Mod1Mask;
    unsigned int numLock = 0;
    unsigned int scrollLock = 0;
    if (map != nullptr) {
        alt = ModifierOf(display, map, XK_Alt_L);
        alt = alt != 0 ? alt : ModifierOf(display, map, XK_Alt_R);
        alt = alt != 0 ? alt : Mod1Mask;
        numLock = ModifierOf(display, map, XK_Num_Lock);
        scrollLock = ModifierOf(display, map, XK_Scroll_Lock);
        XFreeModifiermap(map);
    }
    KeyCombination keys{key, WithEveryLock(ControlMask | ShiftMask | alt, {LockMask, numLock, scrollLock})};

    XSync(display, False);
    refused = false;
    usualHandler = XSetErrorHandler(NoteRefusal);
    for (const unsigned int state : keys.modifiers) {
        XGrabKey(display, key, state, root, False, GrabModeAsync, GrabModeAsync);
    }
    XSync(display, False);
    XSetErrorHandler(usualHandler);
    if (!refused) {
        return keys;
    }
    // Ungrabbing a state another client holds leaves its grab alone.
    for (const unsigned int state : keys.modifiers) {
        XUngrabKey(display, key, state, root);
    }
    XFlush(display);
    PrintLine(KeyCombinationHeldMessage);
    return KeyCombination{0, {}};
}

void FollowKeyboardMapping(KeyCombination& keys, Display* display, Window root, XEvent& event) {
    XRefreshKeyboardMapping(&event.xmapping);
    if (event.xmapping.request == MappingPointer || keys.modifiers.empty()) {
        return;
    }
    for (const unsigned int state : keys.modifiers) {
        XUngrabKey(display, keys.key, state, root);
    }
    keys = GrabKeyCombination(display, root);
}

bool IsKeyCombination(const KeyCombination& keys, const XEvent& event) {
    if (keys.key == 0 || event.type != KeyPress || event.xkey.keycode != keys.key) {
        return false;
    }
    // The state's low byte holds the modifiers, the rest the buttons.
    const unsigned int state = event.xkey.state & 0xFFU;
    return std::find(keys.modifiers.begin(), keys.modifiers.end(), state) != keys.modifiers.end();
}
