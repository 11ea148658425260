// Sends a flood of XTest absolute motions to the display in DISPLAY, by
// turns to two points, as fast as the connection takes them, and returns
// once the server has taken every one: the load a fast mouse, or a backlog,
// puts on a program that watches motion.
//
//   motion_flood COUNT X1 Y1 X2 Y2

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdio>
#include <cstdlib>

namespace {

int Coordinate(const char* text) {
    return static_cast<int>(std::strtol(text, nullptr, 10));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: motion_flood COUNT X1 Y1 X2 Y2\n");
        return 2;
    }
    const long count = std::strtol(argv[1], nullptr, 10);
    const int points[2][2] = {{Coordinate(argv[2]), Coordinate(argv[3])}, {Coordinate(argv[4]), Coordinate(argv[5])}};
    Display* const display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "motion_flood: cannot open the display\n");
        return 1;
    }
    for (long n = 0; n < count; ++n) {
        const int* const point = points[n % 2];
        XTestFakeMotionEvent(display, -1, point[0], point[1], CurrentTime);
    }
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
