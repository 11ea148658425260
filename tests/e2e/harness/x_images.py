"""Pixels of windows and of plain PPM images, and the part of an image that
is not background: enough to compare a window's label with a reference
drawing of the same text."""

from Xlib import X


def window_pixels(connection, window_id):
    """The window's client area as rows of (red, green, blue), 8 bits each,
    read with GetImage on a TrueColor visual of 24 or 32 bits per pixel."""
    window = connection.create_resource_object("window", window_id)
    geometry = window.get_geometry()
    image = window.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap, 0xFFFFFFFF)
    screen = connection.screen()
    visual = next(v for depth in screen.allowed_depths for v in depth.visuals if v.visual_id == screen.root_visual)
    bits = next(f.bits_per_pixel for f in connection.display.info.pixmap_formats if f.depth == image.depth)
    if bits not in (24, 32):
        raise RuntimeError(f"{bits} bits per pixel: the harness reads 24 and 32 only")
    step = bits // 8
    pad = connection.display.info.bitmap_format_scanline_pad // 8
    stride = -(-geometry.width * step // pad) * pad
    data = image.data
    rows = []
    for y in range(geometry.height):
        row = []
        for x in range(geometry.width):
            at = y * stride + x * step
            pixel = int.from_bytes(data[at:at + step], "little")
            row.append(tuple(_channel(pixel, mask) for mask in (visual.red_mask, visual.green_mask, visual.blue_mask)))
        rows.append(row)
    return rows


def _channel(pixel, mask):
    shift = (mask & -mask).bit_length() - 1
    return ((pixel & mask) >> shift) * 255 // (mask >> shift)


def plain_ppm_pixels(text):
    """The rows of (red, green, blue) of a plain (P3) PPM image, 8 bits each."""
    words = text.split()
    if words[0] != "P3" or words[3] != "255":
        raise ValueError("not a plain PPM image with 8-bit levels")
    width, height = int(words[1]), int(words[2])
    levels = [int(w) for w in words[4:]]
    if len(levels) != width * height * 3:
        raise ValueError(f"{len(levels)} levels for {width} x {height} pixels")
    pixels = [tuple(levels[i:i + 3]) for i in range(0, len(levels), 3)]
    return [pixels[y * width:(y + 1) * width] for y in range(height)]


def inked(rows, background):
    """The smallest box around the pixels that differ from background, as
    ((left, top), rows of that box), or None when there are none."""
    marked = [(x, y) for y, row in enumerate(rows) for x, pixel in enumerate(row) if pixel != background]
    if not marked:
        return None
    left, right = min(x for x, _ in marked), max(x for x, _ in marked)
    top, bottom = min(y for _, y in marked), max(y for _, y in marked)
    return (left, top), [row[left:right + 1] for row in rows[top:bottom + 1]]
