#!/usr/bin/env python3
"""Writes resources/builtin/images/page_gradient.png: the shading beside a book fold.

One row of grey pixels, white over the outer half of the page (from x = 0) and darkest at the
fold (the last pixel); the double-page graphics run it from each page's outer edge to the fold and
turn each pixel's darkness into the opacity of a black stop, so the outer half stays unshaded.
"""
import math
import os
import struct
import zlib

WIDTH = 128
DARKEST = 150  # grey level at the fold


REACH = 0.5  # share of the page, from the fold, that the shading covers
FALL_OFF = 4.5


def level(x):
    t = (WIDTH - 1 - x) / (WIDTH - 1)
    if t >= REACH:
        return 255
    # fast fall-off near the fold, a soft tail that ends halfway across the page
    end = math.exp(-FALL_OFF * REACH)
    darkness = (255 - DARKEST) * (math.exp(-FALL_OFF * t) - end) / (1 - end)
    return round(255 - darkness)


def png(width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def main():
    row = []
    for x in range(WIDTH):
        v = level(x)
        row += [v, v, v]
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "..", "resources", "builtin", "images", "page_gradient.png")
    with open(out, "wb") as f:
        f.write(png(WIDTH, 1, [row]))


if __name__ == "__main__":
    main()
