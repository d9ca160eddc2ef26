#!/usr/bin/env python3
"""Writes the delete badge of the layout switcher's own layouts into resources/builtin/images.

delete_content.png, delete_content@2x.png: a white cross on a dark red disc (#C62828) with a thin
white rim, 20 x 20 and 40 x 40.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
IMAGES = os.path.join(HERE, "..", "resources", "builtin", "images")

RED = (0xC6, 0x28, 0x28)
WHITE = (0xFF, 0xFF, 0xFF)


def png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(data)


def badge(size):
    def coverage(x, y):
        # 4 x 4 samples per pixel for smooth edges.
        disc = rim = cross = 0
        for sy in range(4):
            for sx in range(4):
                u = (x + (sx + 0.5) / 4) / size - 0.5
                v = (y + (sy + 0.5) / 4) / size - 0.5
                r = math.hypot(u, v)
                if r <= 0.48:
                    disc += 1
                    if r >= 0.41:
                        rim += 1
                    elif max(abs(u), abs(v)) <= 0.2 and min(abs(u - v), abs(u + v)) / math.sqrt(2) <= 0.05:
                        cross += 1
        return disc / 16.0, (rim + cross) / 16.0

    def pixel(x, y):
        disc, white = coverage(x, y)
        if disc == 0:
            return bytes((0, 0, 0, 0))
        share = white / disc
        colour = [round(RED[i] * (1 - share) + WHITE[i] * share) for i in range(3)]
        return bytes(colour + [round(255 * disc)])

    return pixel


def main():
    png(os.path.join(IMAGES, "delete_content.png"), 20, 20, badge(20))
    png(os.path.join(IMAGES, "delete_content@2x.png"), 40, 40, badge(40))


if __name__ == "__main__":
    main()
