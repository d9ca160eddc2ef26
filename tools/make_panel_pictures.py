#!/usr/bin/env python3
"""Writes the pictures of two side-bar panels into resources/builtin/images (or --out):

- videotutorials_link.png (270 x 148): a dark card with a play button, the link to the video
  tutorials page;
- faq_link.png (270 x 148): a blue card with a speech bubble holding a question mark, the link to
  the FAQ page;
- drop_thumbnail.png (100 x 100) and drop_thumbnail@2x.png: the hint shown where a theme pack's
  thumbnail is dropped: a dashed frame around an arrow pointing into a tray;
- attribute_change.jpg (823 x 200): the picture above the notice of changed product options: a
  product card whose option rows are being swapped, beside two turning arrows.

Shapes are signed distances (negative inside) in a 270 x 148 (or 100 x 100) frame scaled to the
picture, every pixel sampled 3 x 3 times. Pure Python and deterministic: no text, so the pictures
serve every language.
"""
import argparse
import math
import os

from make_design_resources import jpeg
from picture_shapes import png, render, rounded_box, segment_distance, strokes

SAMPLES = 3
ACCENT = (255, 96, 20)
WHITE = (255, 255, 255)


def circle(cx, cy, radius):
    return lambda px, py: math.hypot(px - cx, py - cy) - radius


def triangle(points):
    """A convex polygon: inside where the point lies on one side of every edge."""
    edges = list(zip(points, points[1:] + points[:1]))

    def sdf(px, py):
        crosses = [(bx - ax) * (py - ay) - (by - ay) * (px - ax) for (ax, ay), (bx, by) in edges]
        distance = min(segment_distance(px, py, ax, ay, bx, by) for (ax, ay), (bx, by) in edges)
        inside = all(c >= 0 for c in crosses) or all(c <= 0 for c in crosses)
        return -distance if inside else distance
    return sdf


def arc(cx, cy, radius, start, end, steps=24):
    """Points of a circle arc from `start` to `end` degrees (clockwise on screen)."""
    return [(cx + radius * math.cos(math.radians(start + (end - start) * i / steps)),
             cy + radius * math.sin(math.radians(start + (end - start) * i / steps))) for i in range(steps + 1)]


def tutorials_shapes():
    card = rounded_box(0, 0, 270, 148, 10)
    band = rounded_box(0, 112, 270, 148, 10)
    strip = [rounded_box(18 + 30 * i, 124, 36 + 30 * i, 136, 2) for i in range(8)]
    button = circle(135, 60, 34)
    play = triangle([(124, 42), (124, 78), (155, 60)])
    layers = [(card, (44, 62, 80)), (band, (34, 48, 62))]
    layers += [(hole, (70, 90, 110)) for hole in strip]
    layers += [(button, WHITE), (play, ACCENT)]
    return layers


def faq_shapes():
    card = rounded_box(0, 0, 270, 148, 10)
    bubble = rounded_box(85, 22, 185, 106, 16)
    tail = triangle([(108, 104), (128, 104), (100, 128)])
    mark = strokes([arc(135, 50, 14, 180, 360) + [(135, 72), (135, 78)]], 8)
    dot = circle(135, 91, 5)
    return [(card, (40, 116, 176)), (bubble, WHITE), (tail, WHITE), (mark, ACCENT), (dot, ACCENT)]


def dashed_frame(x0, y0, x1, y1, dash, width):
    lines = []
    for (ax, ay), (bx, by) in [((x0, y0), (x1, y0)), ((x1, y0), (x1, y1)), ((x1, y1), (x0, y1)),
                               ((x0, y1), (x0, y0))]:
        length = math.hypot(bx - ax, by - ay)
        count = int(length // (2 * dash))
        for i in range(count + 1):
            t0, t1 = 2 * i * dash / length, min(1.0, (2 * i + 1) * dash / length)
            if t0 < 1.0:
                lines.append([(ax + (bx - ax) * t0, ay + (by - ay) * t0), (ax + (bx - ax) * t1, ay + (by - ay) * t1)])
    return strokes(lines, width)


def drop_shapes():
    grey = (150, 150, 156)
    ground = rounded_box(0, 0, 100, 100, 8)
    frame = dashed_frame(6, 6, 94, 94, 6, 2.5)
    arrow = strokes([[(50, 24), (50, 60)], [(36, 47), (50, 61), (64, 47)]], 6)
    tray = strokes([[(28, 62), (28, 74), (72, 74), (72, 62)]], 5)
    return [(ground, (238, 238, 240)), (frame, grey), (arrow, ACCENT), (tray, grey)]


def attribute_change_shapes():
    ground = rounded_box(-10, -10, 833, 210, 0)
    card = rounded_box(250, 30, 450, 170, 12)
    rows = [rounded_box(274, 58 + 34 * i, 426, 72 + 34 * i, 7) for i in range(3)]
    changed = rounded_box(274, 92, 366, 106, 7)
    turn = strokes([arc(560, 100, 44, 200, 340), arc(560, 100, 44, 20, 160)], 9)
    heads = [triangle([(594, 56), (616, 86), (586, 88)]), triangle([(526, 144), (504, 114), (534, 112)])]
    layers = [(ground, (236, 239, 243)), (card, WHITE)]
    layers += [(row, (200, 206, 214)) for row in rows]
    layers += [(changed, ACCENT), (turn, ACCENT)] + [(head, ACCENT) for head in heads]
    return layers


# JPEG pictures: file name, shapes, frame size (also the picture size), samples per side
JPEG_PICTURES = [
    ("attribute_change.jpg", attribute_change_shapes, (823, 200), 2),
]

# file name, shapes, frame size, picture size
PICTURES = [
    ("videotutorials_link.png", tutorials_shapes, (270, 148), (270, 148)),
    ("faq_link.png", faq_shapes, (270, 148), (270, 148)),
    ("drop_thumbnail.png", drop_shapes, (100, 100), (100, 100)),
    ("drop_thumbnail@2x.png", drop_shapes, (100, 100), (200, 200)),
]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default = os.path.join(here, "..", "resources", "builtin", "images")
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=default, help="folder to write the pictures into")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, shapes, (frame_width, frame_height), (width, height) in PICTURES:
        with open(os.path.join(args.out, name), "wb") as handle:
            handle.write(png(width, height, render(shapes(), frame_width, frame_height, width, height, SAMPLES)))
    for name, shapes, (width, height), samples in JPEG_PICTURES:
        raw = render(shapes(), width, height, width, height, samples)
        stride = 1 + 4 * width
        pixels = [[tuple(raw[y * stride + 1 + 4 * x:y * stride + 4 + 4 * x]) for x in range(width)]
                  for y in range(height)]
        with open(os.path.join(args.out, name), "wb") as handle:
            handle.write(jpeg(width, height, pixels, False))


if __name__ == "__main__":
    main()
