#!/usr/bin/env python3
"""Writes the pictures of the editor's layout buttons into resources/builtin/images.

ic_change_layout_left_24px.png, ic_change_layout_right_24px.png (15 x 17) and
ic_change_layout_double_24px.png (30 x 17), each with "@2x" (twice the size) and "_hover" forms:
the change-layout buttons below a page, an outlined page (two pages for the whole sheet) with
a large and two small picture frames inside, grey (#b2b2b2) and white when hovered.
ic_change_autolayout.svg: the "show all layouts" button of the automatic-layout rows, a white
grid of four frames (24 x 24).
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
IMAGES = os.path.join(HERE, "..", "resources", "builtin", "images")

GREY = (0xB2, 0xB2, 0xB2)
WHITE = (0xFF, 0xFF, 0xFF)
SAMPLES = 4


def write_png(path, width, height, pixel):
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


def page_shapes(left):
    """Outline and frames of one page in units of a 15 x 17 page starting at `left`."""
    outline = (left + 0.5, 0.5, left + 14.5, 16.5)
    frames = [(left + 3, 3, left + 12, 9), (left + 3, 10.5, left + 7, 14), (left + 8, 10.5, left + 12, 14)]
    return outline, frames


def inside(box, u, v):
    return box[0] <= u <= box[2] and box[1] <= v <= box[3]


def on_outline(box, u, v, width=1.0):
    if not (box[0] - width / 2 <= u <= box[2] + width / 2 and box[1] - width / 2 <= v <= box[3] + width / 2):
        return False
    return (abs(u - box[0]) <= width / 2 or abs(u - box[2]) <= width / 2 or
            abs(v - box[1]) <= width / 2 or abs(v - box[3]) <= width / 2)


def layout_icon(pages, scale, colour):
    shapes = [page_shapes(15 * i) for i in range(pages)]

    def pixel(x, y):
        hits = 0
        for sy in range(SAMPLES):
            for sx in range(SAMPLES):
                u = (x + (sx + 0.5) / SAMPLES) / scale
                v = (y + (sy + 0.5) / SAMPLES) / scale
                for outline, frames in shapes:
                    if on_outline(outline, u, v) or any(inside(frame, u, v) for frame in frames):
                        hits += 1
                        break
        alpha = round(255 * hits / (SAMPLES * SAMPLES))
        return bytes(list(colour) + [alpha])

    return pixel


def change_autolayout_svg():
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24" fill="#ffffff">\n'
            '<rect x="4" y="4" width="7" height="9" rx="1"/>\n'
            '<rect x="13" y="4" width="7" height="5" rx="1"/>\n'
            '<rect x="4" y="15" width="7" height="5" rx="1"/>\n'
            '<rect x="13" y="11" width="7" height="9" rx="1"/>\n'
            '</svg>\n')


def main():
    for name, pages in (("left", 1), ("right", 1), ("double", 2)):
        for suffix, colour in (("", GREY), ("_hover", WHITE)):
            for scale, density in ((1, ""), (2, "@2x")):
                path = os.path.join(IMAGES, "ic_change_layout_%s_24px%s%s.png" % (name, suffix, density))
                write_png(path, 15 * pages * scale, 17 * scale, layout_icon(pages, scale, colour))
    with open(os.path.join(IMAGES, "ic_change_autolayout.svg"), "w", newline="\n") as f:
        f.write(change_autolayout_svg())


if __name__ == "__main__":
    main()
