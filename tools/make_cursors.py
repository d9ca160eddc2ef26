#!/usr/bin/env python3
"""Writes the editor's cursor pictures into resources/builtin/images (or --out):

  cursor_rotate_windows.png          circular arrow around the hot spot in the centre
  cursor_overview_move_image.png     arrow pointer (tip at 1, 2) with a small photo
  cursor_overview_move_page.png      arrow pointer (tip at 1, 2) with a small double page

each 32 x 32 and as a 64 x 64 "@2x" variant. Shapes are described on a 32-unit canvas by
signed distances (negative inside) and drawn black with a white outline, so that they show on
light and dark pages; every pixel is sampled 8 x 8 times. Pure Python and deterministic.
"""
import argparse
import math
import os
import struct
import zlib

CANVAS = 32
SAMPLES = 8
OUTLINE = 1.25  # width of the white outline, canvas units

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)


# ---- signed distances ---------------------------------------------------------------------

def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def polygon(points):
    def sdf(px, py):
        inside = False
        nearest = float("inf")
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            nearest = min(nearest, segment_distance(px, py, ax, ay, bx, by))
            if (ay > py) != (by > py) and px < ax + (py - ay) * (bx - ax) / (by - ay):
                inside = not inside
        return -nearest if inside else nearest
    return sdf


def box(x0, y0, x1, y1):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2

    def sdf(px, py):
        qx, qy = abs(px - cx) - hx, abs(py - cy) - hy
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0)
    return sdf


def stroke(points, width):
    """A polyline drawn with round ends."""
    def sdf(px, py):
        d = min(segment_distance(px, py, *points[i], *points[i + 1]) for i in range(len(points) - 1))
        return d - width / 2
    return sdf


def circle(cx, cy, radius):
    return lambda px, py: math.hypot(px - cx, py - cy) - radius


def arc(cx, cy, radius, width, start, end):
    """A ring segment from angle `start` to `end` (degrees, clockwise on screen) with round ends."""
    a0, a1 = math.radians(start), math.radians(end)
    ends = [(cx + radius * math.cos(a), cy + radius * math.sin(a)) for a in (a0, a1)]

    def sdf(px, py):
        angle = math.atan2(py - cy, px - cx) % (2 * math.pi)
        lo, hi = a0 % (2 * math.pi), a0 % (2 * math.pi) + (a1 - a0)
        if lo <= angle <= hi or lo <= angle + 2 * math.pi <= hi:
            d = abs(math.hypot(px - cx, py - cy) - radius)
        else:
            d = min(math.hypot(px - ex, py - ey) for ex, ey in ends)
        return d - width / 2
    return sdf


def union(*shapes):
    return lambda px, py: min(s(px, py) for s in shapes)


def subtract(shape, hole):
    return lambda px, py: max(shape(px, py), -hole(px, py))


# ---- the pictures ---------------------------------------------------------------------------

# The classic pointer, its tip on the hot spot (1, 2).
POINTER = polygon([(1.0, 2.0), (1.0, 18.6), (4.9, 15.0), (7.5, 21.3), (10.3, 20.1), (7.7, 13.9),
                   (12.9, 13.9)])


def rotate_picture():
    centre = 16.0
    radius = 9.0
    start, end = 300.0, 300.0 + 270.0
    ring = arc(centre, centre, radius, 2.6, start, end)
    # The arrow head at the end of the arc, pointing along the clockwise tangent.
    a = math.radians(end)
    ex, ey = centre + radius * math.cos(a), centre + radius * math.sin(a)
    tx, ty = -math.sin(a), math.cos(a)  # clockwise tangent
    nx, ny = math.cos(a), math.sin(a)   # outward normal
    head = polygon([(ex + 4.6 * tx, ey + 4.6 * ty),
                    (ex + 4.4 * nx - 0.6 * tx, ey + 4.4 * ny - 0.6 * ty),
                    (ex - 4.4 * nx - 0.6 * tx, ey - 4.4 * ny - 0.6 * ty)])
    dot = circle(centre, centre, 1.3)
    shape = union(ring, head, dot)
    return [(WHITE, lambda x, y: shape(x, y) - OUTLINE), (BLACK, shape)]


def with_pointer(badge_outline, badge_layers):
    """The pointer above a badge at the lower right: the badge's outline, the badge, then the
    pointer with its own outline on top."""
    return ([(WHITE, lambda x, y: badge_outline(x, y) - OUTLINE)] + badge_layers +
            [(WHITE, lambda x, y: POINTER(x, y) - OUTLINE), (BLACK, POINTER)])


def move_image_picture():
    frame = box(14.5, 17.5, 30.0, 29.5)
    inner = box(16.0, 19.0, 28.5, 28.0)
    mountains = polygon([(16.0, 28.0), (20.3, 22.6), (23.0, 25.6), (24.8, 23.8), (28.5, 28.0)])
    sun = circle(25.6, 21.6, 1.35)
    return with_pointer(frame, [(BLACK, frame), (WHITE, inner), (BLACK, union(mountains, sun))])


def move_page_picture():
    spread = box(13.5, 18.0, 30.5, 29.0)
    left = box(15.0, 19.5, 21.4, 27.5)
    right = box(22.6, 19.5, 29.0, 27.5)
    lines = union(*[stroke([(x0, y), (x0 + 4.2, y)], 0.9)
                    for x0 in (16.1, 23.7) for y in (21.6, 23.6, 25.6)])
    return with_pointer(spread, [(BLACK, spread), (WHITE, union(left, right)), (BLACK, lines)])


PICTURES = {
    "cursor_rotate_windows": rotate_picture,
    "cursor_overview_move_image": move_image_picture,
    "cursor_overview_move_page": move_page_picture,
}


# ---- drawing and writing --------------------------------------------------------------------

def render(layers, scale, canvas=CANVAS):
    size = canvas * scale
    rows = []
    offsets = [(i + 0.5) / SAMPLES for i in range(SAMPLES)]
    reach = 0.75 / scale  # more than half a pixel's diagonal, in canvas units
    for py in range(size):
        row = bytearray()
        for px in range(size):
            r = g = b = a = 0.0  # premultiplied
            cx, cy = (px + 0.5) / scale, (py + 0.5) / scale
            for colour, sdf in layers:
                # Pixels well inside or outside need no samples.
                centre = sdf(cx, cy)
                if centre > reach:
                    continue
                if centre < -reach:
                    hits = SAMPLES * SAMPLES
                else:
                    hits = 0
                    for oy in offsets:
                        y = (py + oy) / scale
                        for ox in offsets:
                            if sdf((px + ox) / scale, y) < 0:
                                hits += 1
                if hits:
                    cover = hits / (SAMPLES * SAMPLES)
                    r = colour[0] * cover + r * (1 - cover)
                    g = colour[1] * cover + g * (1 - cover)
                    b = colour[2] * cover + b * (1 - cover)
                    a = cover + a * (1 - cover)
            if a > 0:
                row += bytes((round(r / a), round(g / a), round(b / a), round(a * 255)))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return size, rows


def png(size, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + r for r in rows)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "resources", "builtin", "images"))
    arguments = parser.parse_args()
    os.makedirs(arguments.out, exist_ok=True)
    for name, picture in PICTURES.items():
        layers = picture()
        for scale, suffix in ((1, ""), (2, "@2x")):
            with open(os.path.join(arguments.out, name + suffix + ".png"), "wb") as f:
                f.write(png(*render(layers, scale)))


if __name__ == "__main__":
    main()
