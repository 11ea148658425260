#include "linux/x11/running_instances.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// More tethras than this on one display are not told apart any more; each
// slot costs a round trip at start-up.
constexpr int Slots = 16;

// The slots' selections, interned in one round trip.
std::vector<Atom> SlotAtoms(Display* display) {
    std::vector<std::string> names;
    names.reserve(Slots);
    for (int slot = 0; slot < Slots; ++slot) {
        names.push_back("_TETHRA_RUNNING_" + std::to_string(slot));
    }
    std::vector<char*> pointers;
    pointers.reserve(Slots);
    for (std::string& name : names) {
        pointers.push_back(name.data());
    }
    std::vector<Atom> atoms(names.size(), None);
    XInternAtoms(display, pointers.data(), Slots, False, atoms.data());
    return atoms;
}

int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

// The owner may end, and its window with it, between the two requests: that
// is no error of ours, so the usual handler, which would print one, is set
// aside meanwhile.
bool ReadOwnerPid(Display* display, Window owner, Atom pidAtom, long& pid) {
    XSync(display, False);
    const auto previous = XSetErrorHandler(IgnoreError);
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status =
        XGetWindowProperty(display, owner, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &data);
    XSync(display, False);
    XSetErrorHandler(previous);
    const bool found = status == Success && type == XA_CARDINAL && format == 32 && items == 1 && data != nullptr;
    if (found) {
        pid = *reinterpret_cast<long*>(data);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return found;
}

}  // namespace

std::vector<long> ClaimRunningSlot(Display* display, Window root) {
    const Atom pidAtom = XInternAtom(display, "_TETHRA_PID", False);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    const Window mark =
        XCreateWindow(display, root, -1, -1, 1, 1, 0, 0, InputOnly, CopyFromParent, CWOverrideRedirect, &attributes);
    const long pid = static_cast<long>(getpid());
    XChangeProperty(display, mark, pidAtom, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);

    std::vector<long> others;
    bool claimed = false;
    for (const Atom selection : SlotAtoms(display)) {
        Window owner = XGetSelectionOwner(display, selection);
        if (owner == None && !claimed) {
            XSetSelectionOwner(display, selection, mark, CurrentTime);
            owner = XGetSelectionOwner(display, selection);
            // Another tethra may have taken it in between.
            claimed = owner == mark;
        }
        long other = 0;
        if (owner != None && owner != mark && ReadOwnerPid(display, owner, pidAtom, other)) {
            others.push_back(other);
        }
    }
    return others;
}
