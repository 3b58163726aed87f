#!/usr/bin/env python3
"""Draws the program's pixel art: the four button glyphs of the timer window
and the alert's OK glyph, as XPM files at their own size and as PNG files
for screens of more pixels per point (name@<ratio>x.png); the program's
32-pixel picture as an XPM file; and the launcher icon's small sizes that are
drawn by hand, where resources/icons/infuzo.svg renders muddy.

    draw_glyphs.py [--out FOLDER]

rewrites the files beside it (the picture one folder up, the icons in
resources/icons), or with --out writes the same tree under FOLDER
(glyphs/, icons/, infuzo.xpm), which is how a test checks that the files
kept in the repository are what this script draws. The shapes are simple
geometry, sampled at the middle of each pixel: each image can be redrawn
or touched up here rather than in a paint program, and the larger ones
are drawn anew at their size rather than enlarged.
"""

import argparse
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

# Device pixel ratios the glyphs are drawn for besides 1: the common scale
# factors of desktops. Qt takes the nearest larger one for other ratios.
GLYPH_RATIOS = (1.25, 1.5, 2, 3)

# Palette: key -> XPM colour. "." is always transparent.
PALETTE = {
    ".": "None",
    "k": "#000000",  # black outline
    "g": "#00FF00",  # bright green
    "r": "#FF0000",  # bright red
    "w": "#FFFFFF",  # white
    "s": "#808080",  # grey (disabled shadow)
    "G": "#008000",  # dark green
    "t": "#20C020",  # tick green
    "p": "#FF80C0",  # pink
    "P": "#FFC0E0",  # light pink
    "m": "#A0306A",  # mug outline, dark pink
    "b": "#8A4A16",  # tea
    "v": "#B8C4D0",  # vapour
    "V": "#D8E0E8",  # vapour, light
}


def scaled(length, ratio):
    """Pixels of a length at a ratio, halves rounded up as Qt rounds sizes."""
    return int(math.floor(length * ratio + 0.5))


class Canvas:
    """A design of width x height units drawn at ratio pixels per unit."""

    def __init__(self, width, height, ratio=1):
        self.ratio = ratio
        self.width = scaled(width, ratio)
        self.height = scaled(height, ratio)
        self.unit_x = width / self.width
        self.unit_y = height / self.height
        self.pixels = [["."] * self.width for _ in range(self.height)]

    def set_pixel(self, x, y, key):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = key

    def set(self, x, y, key):
        """Fills the pixels of the design unit at x, y."""
        for py in range(int(y / self.unit_y + 0.5), int((y + 1) / self.unit_y + 0.5)):
            for px in range(int(x / self.unit_x + 0.5), int((x + 1) / self.unit_x + 0.5)):
                self.set_pixel(px, py, key)

    def get(self, x, y):
        return self.pixels[y][x]

    def fill_where(self, key, inside):
        """Fills the pixels whose middle lies inside, in design units."""
        for y in range(self.height):
            for x in range(self.width):
                if inside((x + 0.5) * self.unit_x, (y + 0.5) * self.unit_y):
                    self.set_pixel(x, y, key)

    def rows(self):
        return ["".join(row) for row in self.pixels]


def side_by_side(*canvases):
    rows = [canvas.rows() for canvas in canvases]
    return ["".join(parts) for parts in zip(*rows)]


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def polyline_distance(px, py, points):
    return min(segment_distance(px, py, *a, *b) for a, b in zip(points, points[1:]))


def disabled_copy(normal):
    """Windows-style disabled image: the dark pixels as a grey shape with a
    white copy one design unit down and to the right."""
    result = Canvas(normal.width, normal.height)
    shift = max(1, scaled(1, normal.ratio))
    dark = {(x, y) for y in range(normal.height) for x in range(normal.width)
            if normal.get(x, y) not in ".wPVv"}
    for x, y in dark:
        result.set_pixel(x + shift, y + shift, "w")
    for x, y in dark:
        result.set_pixel(x, y, "s")
    return result


def write_xpm(path, name, rows):
    used = sorted({key for row in rows for key in row})
    lines = [
        "/* XPM */",
        "static const char *%s[] = {" % name,
        '"%d %d %d 1",' % (len(rows[0]), len(rows), len(used)),
    ]
    lines += ['"%s c %s",' % (key, PALETTE[key]) for key in used]
    lines += ['"%s",' % row for row in rows[:-1]]
    lines += ['"%s"' % rows[-1], "};", ""]
    with open(path, "w") as out:
        out.write("\n".join(lines))


def plus_glyph(ratio=1):
    c = Canvas(14, 14, ratio)
    c.fill_where("k", lambda x, y: (5 <= x <= 9 and 1 <= y <= 13) or (1 <= x <= 13 and 5 <= y <= 9))
    c.fill_where("g", lambda x, y: (6 <= x <= 8 and 2 <= y <= 12) or (2 <= x <= 12 and 6 <= y <= 8))
    return c


def minus_glyph(ratio=1):
    c = Canvas(14, 14, ratio)
    c.fill_where("k", lambda x, y: 1 <= x <= 13 and 5 <= y <= 9)
    c.fill_where("r", lambda x, y: 2 <= x <= 12 and 6 <= y <= 8)
    return c


def stopwatch(ratio=1):
    c = Canvas(16, 16, ratio)
    cx, cy = 8.0, 9.5
    c.fill_where("k", lambda x, y: 6 <= x <= 10 and 0 <= y <= 2)   # crown
    c.fill_where("k", lambda x, y: 7 <= x <= 9 and 2 <= y <= 4)    # stem
    c.fill_where("k", lambda x, y: math.hypot(x - 13.5, y - 3.5) <= 1.2)  # side button
    c.fill_where("k", lambda x, y: math.hypot(x - cx, y - cy) <= 6.6)
    c.fill_where("w", lambda x, y: math.hypot(x - cx, y - cy) <= 5.2)
    for angle in range(0, 360, 90):   # hour marks
        a = math.radians(angle)
        c.set(int(cx + 4.3 * math.cos(a)), int(cy + 4.3 * math.sin(a)), "s")
    c.fill_where("r", lambda x, y: segment_distance(x, y, cx, cy, cx + 2.8, cy - 3.4) <= 0.75)
    c.set(7, 9, "k")
    return c


def prohibition(ratio=1):
    c = Canvas(16, 16, ratio)
    cx, cy = 8.0, 8.0
    c.fill_where("k", lambda x, y: 5 <= x <= 11 and 9 <= y <= 12)  # the mark under the sign
    c.fill_where("k", lambda x, y: 7 <= x <= 9 and 5 <= y <= 9)
    ring = lambda x, y: 5.0 <= math.hypot(x - cx, y - cy) <= 7.2
    bar = lambda x, y: (math.hypot(x - cx, y - cy) <= 6.0
                        and segment_distance(x, y, cx - 5, cy - 5, cx + 5, cy + 5) <= 1.2)
    c.fill_where("r", lambda x, y: ring(x, y) or bar(x, y))
    return c


def tick(ratio=1):
    c = Canvas(18, 18, ratio)
    points = [(3.5, 9.5), (7.5, 13.5), (15.0, 4.0)]
    c.fill_where("G", lambda x, y: polyline_distance(x, y, points) <= 2.6)
    c.fill_where("t", lambda x, y: polyline_distance(x, y, points) <= 1.5)
    return c


def mug_icon():
    c = Canvas(32, 32)
    # Vapour: three wisps rising from the tea.
    for base, phase in ((11.0, 0.0), (16.0, 2.2), (21.0, 4.1)):
        wisp = [(base + 1.6 * math.sin(y / 2.2 + phase), float(y)) for y in range(2, 13)]
        c.fill_where("v", lambda x, y, w=wisp: polyline_distance(x, y, w) <= 0.9)
        c.fill_where("V", lambda x, y, w=wisp: polyline_distance(x, y, w) <= 0.35 and y < 7)
    # The handle: a ring on the right, behind the body.
    handle = lambda x, y: 3.2 <= math.hypot(x - 24.5, y - 21.0) <= 5.8 and x > 22
    c.fill_where("m", handle)
    c.fill_where("p", lambda x, y: 4.2 <= math.hypot(x - 24.5, y - 21.0) <= 4.9 and x > 23)
    # The body with a rounded bottom.
    body = lambda x, y, grow=0.0: (5 - grow <= x <= 25 + grow and 14 - grow <= y <= 29 + grow
                                   and not (y > 26 and math.hypot(max(0, abs(x - 15) - 7), y - 26) > 3 + grow))
    c.fill_where("m", lambda x, y: body(x, y, 1.0))
    c.fill_where("p", body)
    c.fill_where("P", lambda x, y: body(x, y) and 7.5 <= x <= 9.5 and 17 <= y <= 26)
    # The rim and the tea inside.
    c.fill_where("m", lambda x, y: ((x - 15.0) / 11.0) ** 2 + ((y - 14.5) / 2.6) ** 2 <= 1.0)
    c.fill_where("b", lambda x, y: ((x - 15.0) / 9.6) ** 2 + ((y - 14.5) / 1.6) ** 2 <= 1.0)
    return c.rows()


# The mug drawn anew for small sizes, where the 32-pixel one cannot shrink
# without losing its outline.
MUG_16 = [
    "................",
    ".....v..v..v....",
    "....v..v..v.....",
    "....v..v..v.....",
    ".....v..v..v....",
    "................",
    "..mmmmmmmmmm....",
    ".mbbbbbbbbbbm...",
    ".mmmmmmmmmmmmmm.",
    ".mpPppppppppmppm",
    ".mpPppppppppm.pm",
    ".mpPppppppppm.pm",
    ".mpPppppppppmppm",
    ".mppppppppppmmm.",
    "..mppppppppm....",
    "...mmmmmmmm.....",
]

# The icon's sizes drawn here rather than rendered from its SVG file: the
# 16-pixel mug alone at 16, centred on 22 pixels with room to spare.
def hand_drawn_icons():
    pad = (22 - len(MUG_16)) // 2
    mug22 = ["." * 22] * pad + ["." * pad + row + "." * pad for row in MUG_16] + ["." * 22] * pad
    return {16: MUG_16, 22: mug22}


def rgba(key):
    colour = PALETTE[key]
    if colour == "None":
        return b"\0\0\0\0"
    return bytes.fromhex(colour[1:]) + b"\xff"


def png_bytes(rows):
    """An 8-bit RGBA PNG, written by hand so that the script needs only Python."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    raw = b"".join(b"\0" + b"".join(rgba(key) for key in row) for row in rows)
    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def write_png(path, rows):
    with open(path, "wb") as out:
        out.write(png_bytes(rows))


def ratio_name(ratio):
    return ("%g" % ratio)


# The button glyphs: file name, drawing, and whether the file holds the
# disabled image beside the normal one.
GLYPHS = (
    ("plus", plus_glyph, False),
    ("minus", minus_glyph, False),
    ("start", stopwatch, True),
    ("stop", prohibition, True),
    ("ok", tick, True),
)


def glyph_rows(draw, two_images, ratio):
    image = draw(ratio)
    return side_by_side(image, disabled_copy(image)) if two_images else image.rows()


def write_glyphs(folder):
    os.makedirs(folder, exist_ok=True)
    for name, draw, two_images in GLYPHS:
        write_xpm(os.path.join(folder, name + ".xpm"), name, glyph_rows(draw, two_images, 1))
        for ratio in GLYPH_RATIOS:
            write_png(os.path.join(folder, "%s@%sx.png" % (name, ratio_name(ratio))),
                      glyph_rows(draw, two_images, ratio))


def write_icons(folder):
    os.makedirs(folder, exist_ok=True)
    for size, rows in hand_drawn_icons().items():
        write_png(os.path.join(folder, "infuzo-%d.png" % size), rows)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", help="write the tree under this folder instead of the sources")
    args = parser.parse_args()
    resources = os.path.abspath(args.out) if args.out else os.path.dirname(HERE)
    write_glyphs(os.path.join(resources, "glyphs"))
    os.makedirs(resources, exist_ok=True)
    write_xpm(os.path.join(resources, "infuzo.xpm"), "infuzo", mug_icon())
    write_icons(os.path.join(resources, "icons"))


if __name__ == "__main__":
    main()
