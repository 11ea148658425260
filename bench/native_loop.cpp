// The least a native X11 program can do to keep the pointer in: read it on
// the root window, apply the project's rule, warp on a change, sleep 1 ms.
// The benchmark's native rows are measured against this loop.
//
//     native_loop X Y WIDTH HEIGHT

#include <X11/Xlib.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "trap/confinement.h"

namespace {

bool ReadInteger(const char* text, std::int32_t& value) {
    const char* end = text + std::strlen(text);
    const auto result = std::from_chars(text, end, value);
    return result.ec == std::errc{} && result.ptr == end;
}

}  // namespace

int main(int argc, char** argv) {
    TrapArea area{};
    if (argc != 5 || !ReadInteger(argv[1], area.X) || !ReadInteger(argv[2], area.Y) ||
        !ReadInteger(argv[3], area.WIDTH) || !ReadInteger(argv[4], area.HEIGHT)) {
        std::fputs("usage: native_loop X Y WIDTH HEIGHT\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("native_loop: cannot open the display\n", stderr);
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    const timespec pause{0, 1000000};
    for (;;) {
        Window rootReturn = 0;
        Window child = 0;
        int rootX = 0;
        int rootY = 0;
        int windowX = 0;
        int windowY = 0;
        unsigned int mask = 0;
        XQueryPointer(display, root, &rootReturn, &child, &rootX, &rootY, &windowX, &windowY, &mask);
        const Position read{rootX, rootY};
        const Position target = ConfinePoint(area, read);
        if (!(target == read)) {
            XWarpPointer(display, None, root, 0, 0, 0, 0, target.x, target.y);
            XFlush(display);
        }
        nanosleep(&pause, nullptr);
    }
}
