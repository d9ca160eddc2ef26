#!/usr/bin/env python3
"""Writes the theme-pack pictures compiled into the program.

- resources/builtin/images/themepack_layouts_thumbnail.png: the thumbnail of the user's layout
  theme pack ("My Layouts"): a double page with a few photo frames.
- resources/builtin/themepack_category_images/<key>.png: one tile per theme-pack category, in the
  category's colour with a frame pattern of its own.

Pure Python and deterministic: the same table gives the same bytes.
"""
import os
import struct
import zlib

# key, tile colour (r, g, b), frame layout (x, y, w, h in tenths of the tile)
CATEGORIES = [
    ("holiday", (64, 156, 214), [(1, 1, 5, 8), (6.5, 1, 2.5, 3.5), (6.5, 5.5, 2.5, 3.5)]),
    ("sport", (224, 96, 52), [(1, 1, 8, 4), (1, 5.5, 3.75, 3.5), (5.25, 5.5, 3.75, 3.5)]),
    ("Family", (236, 170, 60), [(1, 1, 3.75, 8), (5.25, 1, 3.75, 8)]),
    ("festivals and parties", (196, 70, 150), [(1, 1, 2.5, 3.5), (3.75, 1, 2.5, 3.5), (6.5, 1, 2.5, 3.5),
                                               (1, 5.5, 8, 3.5)]),
    ("photography", (90, 90, 96), [(1, 1, 8, 8)]),
    ("seasons", (96, 176, 86), [(1, 1, 3.75, 3.5), (5.25, 1, 3.75, 3.5), (1, 5.5, 3.75, 3.5),
                                (5.25, 5.5, 3.75, 3.5)]),
    ("countries", (40, 110, 160), [(1, 1, 5, 3.5), (1, 5.5, 5, 3.5), (6.5, 1, 2.5, 8)]),
    ("others", (150, 150, 160), [(2, 2, 6, 6)]),
    ("moments", (210, 120, 120), [(1, 2, 4, 6), (5.5, 1, 3.5, 4), (5.5, 5.5, 3.5, 3.5)]),
    ("layout", (120, 128, 140), [(1, 1, 3.75, 8), (5.25, 1, 3.75, 3.5), (5.25, 5.5, 3.75, 3.5)]),
    ("default", (180, 180, 186), [(1, 1, 8, 5), (1, 6.5, 8, 2.5)]),
]


def png(width, height, pixels):
    """An 8-bit RGB PNG of rows of (r, g, b) tuples."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in pixels)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def canvas(width, height, colour):
    return [[colour] * width for _ in range(height)]


def fill(pixels, x0, y0, x1, y1, colour):
    for y in range(max(0, y0), min(len(pixels), y1)):
        row = pixels[y]
        for x in range(max(0, x0), min(len(row), x1)):
            row[x] = colour


def frame(pixels, x0, y0, x1, y1, inside, border, width=2):
    fill(pixels, x0, y0, x1, y1, border)
    fill(pixels, x0 + width, y0 + width, x1 - width, y1 - width, inside)


def lighter(colour, amount):
    return tuple(min(255, c + (255 - c) * amount // 100) for c in colour)


def darker(colour, amount):
    return tuple(c * (100 - amount) // 100 for c in colour)


def layouts_thumbnail():
    width, height = 300, 200
    pixels = canvas(width, height, (222, 224, 228))
    # the double page with its fold
    fill(pixels, 14, 24, 286, 176, (255, 255, 255))
    fill(pixels, 149, 24, 151, 176, (200, 202, 206))
    photo = (150, 186, 214)
    border = (96, 110, 126)
    frame(pixels, 28, 38, 138, 162, photo, border)
    frame(pixels, 162, 38, 272, 94, lighter(photo, 30), border)
    frame(pixels, 162, 106, 214, 162, lighter(photo, 15), border)
    frame(pixels, 220, 106, 272, 162, lighter(photo, 45), border)
    return png(width, height, pixels)


def category_tile(colour, frames):
    width, height = 160, 100
    pixels = canvas(width, height, colour)
    for (x, y, w, h) in frames:
        x0, y0 = int(x * width / 10), int(y * height / 10)
        x1, y1 = int((x + w) * width / 10), int((y + h) * height / 10)
        frame(pixels, x0, y0, x1, y1, lighter(colour, 55), darker(colour, 35))
    return png(width, height, pixels)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main(root=None):
    here = os.path.dirname(os.path.abspath(__file__))
    builtin = root or os.path.join(here, "..", "resources", "builtin")
    write(os.path.join(builtin, "images", "themepack_layouts_thumbnail.png"), layouts_thumbnail())
    for key, colour, frames in CATEGORIES:
        write(os.path.join(builtin, "themepack_category_images", key + ".png"), category_tile(colour, frames))


if __name__ == "__main__":
    import sys
    main(sys.argv[1] if len(sys.argv) > 1 else None)
