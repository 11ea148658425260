// Draws a text with Xft on the display in DISPLAY, black on a grey level,
// into a pixmap just large enough for it, and prints the pixels as a plain
// PPM (P3) on standard output: the reference that a window's label is
// compared with, made by the same server and font files in the same run.
//
//   text_drawing FONT_PATTERN GREY_LEVEL TEXT
//
// GREY_LEVEL is the background's 16-bit level (red, green and blue alike).

#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int Fail(const char* what) {
    std::fprintf(stderr, "text_drawing: %s\n", what);
    return 2;
}

// The 8-bit level of one colour channel of a pixel, from the visual's mask.
unsigned Channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) {
        return 0;
    }
    unsigned shift = 0;
    while (((mask >> shift) & 1UL) == 0) {
        ++shift;
    }
    const unsigned long top = mask >> shift;
    return static_cast<unsigned>(((pixel & mask) >> shift) * 255UL / top);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        return Fail("usage: text_drawing FONT_PATTERN GREY_LEVEL TEXT");
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return Fail("cannot open the display");
    }
    const int screen = DefaultScreen(display);
    Visual* visual = DefaultVisual(display, screen);
    const Colormap colours = DefaultColormap(display, screen);
    XftFont* font = XftFontOpenName(display, screen, argv[1]);
    if (font == nullptr) {
        return Fail("no such font");
    }
    const auto* text = reinterpret_cast<const FcChar8*>(argv[3]);
    const auto length = static_cast<int>(std::strlen(argv[3]));
    XGlyphInfo extents{};
    XftTextExtentsUtf8(display, font, text, length, &extents);
    const int width = extents.xOff;
    const int height = font->ascent + font->descent;
    if (width <= 0 || height <= 0) {
        return Fail("the text has no size");
    }

    const Pixmap pixmap = XCreatePixmap(display, RootWindow(display, screen), static_cast<unsigned>(width),
                                        static_cast<unsigned>(height),
                                        static_cast<unsigned>(DefaultDepth(display, screen)));
    XftDraw* draw = XftDrawCreate(display, pixmap, visual, colours);
    const auto level = static_cast<unsigned short>(std::strtoul(argv[2], nullptr, 0));
    const XRenderColor background{level, level, level, 0xFFFF};
    const XRenderColor black{0, 0, 0, 0xFFFF};
    XftColor paper{};
    XftColor ink{};
    XftColorAllocValue(display, visual, colours, &background, &paper);
    XftColorAllocValue(display, visual, colours, &black, &ink);
    XftDrawRect(draw, &paper, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XftDrawStringUtf8(draw, &ink, font, 0, font->ascent, text, length);
    XSync(display, False);

    XImage* image = XGetImage(display, pixmap, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    if (image == nullptr) {
        return Fail("cannot read the pixmap back");
    }
    std::printf("P3\n%d %d\n255\n", width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            std::printf("%u %u %u\n", Channel(pixel, visual->red_mask), Channel(pixel, visual->green_mask),
                        Channel(pixel, visual->blue_mask));
        }
    }
    XDestroyImage(image);
    XftDrawDestroy(draw);
    XFreePixmap(display, pixmap);
    XftFontClose(display, font);
    XCloseDisplay(display);
    return 0;
}
