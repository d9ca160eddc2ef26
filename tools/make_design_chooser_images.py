#!/usr/bin/env python3
"""Writes the pictures of the design chooser and the theme preset editor into resources/builtin/images.

ic_file_download_white_48px.svg: a white download sign (an arrow onto a tray) on a transparent
48 x 48 canvas, drawn over the accent circle of a hovered design tile.
grid.png, grid@2x.png: the checkerboard behind a preset's image, 75 x 75 and 150 x 150, squares
of 7.5 logical pixels in white and #CCCCCC.
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
IMAGES = os.path.join(HERE, "..", "resources", "builtin", "images")

# The fill stands on the root, as on every white icon, so that buttons can recolour it.
DOWNLOAD_SVG = (
    '<?xml version="1.0" encoding="UTF-8"?>\n'
    '<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48" fill="#FFFFFF">\n'
    '<path d="M20 6h8v16h8L24 34 12 22h8z"/>\n'
    '<path d="M10 38h28v4H10z"/>\n'
    '</svg>\n'
)

LIGHT = (0xFF, 0xFF, 0xFF)
DARK = (0xCC, 0xCC, 0xCC)


def png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(data)


def checkerboard(scale):
    cell = 7.5 * scale

    def pixel(x, y):
        dark = (int(x // cell) + int(y // cell)) % 2 == 1
        return bytes(DARK if dark else LIGHT)

    return pixel


def main():
    with open(os.path.join(IMAGES, "ic_file_download_white_48px.svg"), "w", encoding="utf-8") as out:
        out.write(DOWNLOAD_SVG)
    png(os.path.join(IMAGES, "grid.png"), 75, 75, checkerboard(1))
    png(os.path.join(IMAGES, "grid@2x.png"), 150, 150, checkerboard(2))


if __name__ == "__main__":
    main()
