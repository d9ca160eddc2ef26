#!/usr/bin/env python3
"""Writes the page-switch chevrons of the editor into resources/builtin/images (or --out):

  chevron_left.png    a white chevron pointing left
  chevron_right.png   the same pointing right

each 48 x 96 pixels, drawn at half that size (24 x 48) so that they stay sharp on high-density
screens. The chevron is a round-capped stroke of two segments, 6 pixels wide, with a soft dark
halo so that it shows on light pages; every pixel is sampled 4 x 4 times. Pure Python and
deterministic.
"""
import argparse
import math
import os
import struct
import zlib

WIDTH, HEIGHT = 48, 96
SAMPLES = 4
STROKE = 3.0  # half the stroke width
HALO = 2.0


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def chevron_distance(px, py, right):
    # The tip at the centre line, the arms reaching 14 px back and 22 px up and down.
    tip_x = 31.0 if right else 17.0
    back_x = tip_x - 14.0 if right else tip_x + 14.0
    return min(segment_distance(px, py, back_x, 26.0, tip_x, 48.0),
               segment_distance(px, py, tip_x, 48.0, back_x, 70.0))


def render(right):
    rows = []
    for y in range(HEIGHT):
        row = bytearray()
        for x in range(WIDTH):
            ink = halo = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    d = chevron_distance(x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES, right)
                    if d <= STROKE:
                        ink += 1
                    elif d <= STROKE + HALO:
                        halo += 1
            n = SAMPLES * SAMPLES
            a_ink = ink / n
            a_halo = halo / n * 0.35
            alpha = a_ink + a_halo
            value = 255 if alpha == 0 else int(round(255 * a_ink / alpha))
            row += bytes((value, value, value, int(round(255 * min(1.0, alpha)))))
        rows.append(bytes(row))
    return rows


def png(rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--out", default=os.path.join(here, "..", "resources", "builtin", "images"))
    args = parser.parse_args()
    for name, right in (("chevron_left.png", False), ("chevron_right.png", True)):
        with open(os.path.join(args.out, name), "wb") as f:
            f.write(png(render(right)))


if __name__ == "__main__":
    main()
