#!/usr/bin/env python3
"""Writes the pictures of the order wizard's option pages into resources/builtin/images (or --out),
each at its size and at twice that size as "@2x":

- autoenhancement_1.png and autoenhancement_2.png (200 x 140): the same landscape photo after and
  before the shop's optimisation (bright and saturated, dull and dark);
- giftbox.jpg (360 x 200): a black gift box with a satin ribbon and a photo book leaning on it;
- sharedProject.jpg (360 x 200): an open photo book with three people around it, joined by lines.

Drawn with the shapes and encoders of make_style_pictures.py. Pure Python and deterministic; no
text, so the pictures serve every language.
"""
import argparse
import os

from make_cursors import circle, polygon, stroke, union
from make_style_pictures import box, jpeg, png, render


def landscape(w, h, sky, hill, far_hill, sun, frame):
    """A framed photo of hills under a sun."""
    inner = (6.0, 6.0, w - 6.0, h - 6.0)
    x0, y0, x1, y1 = inner
    return [(frame, box(0.0, 0.0, w, h, 6.0)),
            (sky, box(x0, y0, x1, y1, 2.0), inner),
            (sun, circle(x0 + (x1 - x0) * 0.72, y0 + (y1 - y0) * 0.3, h * 0.11), inner),
            (far_hill, polygon([(x0, y1 - h * 0.25), (x0 + w * 0.35, y0 + h * 0.38), (x0 + w * 0.7, y1 - h * 0.2),
                                (x0 + w * 0.7, y1), (x0, y1)]), inner),
            (hill, polygon([(x0 + w * 0.2, y1), (x0 + w * 0.6, y0 + h * 0.5), (x1, y1 - h * 0.3), (x1, y1)]), inner)]


def enhanced(w, h):
    return landscape(w, h, (96, 170, 240), (60, 160, 70), (40, 120, 60), (255, 210, 60), (255, 255, 255))


def plain(w, h):
    return landscape(w, h, (120, 140, 160), (80, 110, 80), (65, 90, 70), (200, 185, 120), (255, 255, 255))


def gift_box(w, h):
    background, box_colour, lid, ribbon, book, cover_photo = ((240, 240, 240), (28, 28, 28), (45, 45, 45),
                                                             (190, 190, 200), (255, 96, 20), (250, 250, 250))
    bx0, by0, bx1, by1 = w * 0.18, h * 0.35, w * 0.62, h * 0.9
    cx = (bx0 + bx1) / 2
    return [(background, None),
            (box_colour, box(bx0, by0, bx1, by1, 2.0)),
            (lid, box(bx0 - 6, by0 - 14, bx1 + 6, by0 + 4, 2.0)),
            (ribbon, box(cx - 5, by0 - 14, cx + 5, by1)),
            (ribbon, box(bx0, (by0 + by1) / 2 - 4, bx1, (by0 + by1) / 2 + 4)),
            (ribbon, union(circle(cx - 14, by0 - 20, 10), circle(cx + 14, by0 - 20, 10))),
            (book, polygon([(w * 0.66, h * 0.9), (w * 0.72, h * 0.28), (w * 0.86, h * 0.3), (w * 0.82, h * 0.9)])),
            (cover_photo, polygon([(w * 0.69, h * 0.72), (w * 0.73, h * 0.4), (w * 0.82, h * 0.41),
                                   (w * 0.79, h * 0.72)]))]


def shared_project(w, h):
    background, page, fold, accent, person, line = ((240, 240, 240), (255, 255, 255), (200, 200, 200),
                                                  (255, 96, 20), (90, 90, 100), (170, 170, 180))
    cx, cy = w / 2, h * 0.58
    people = [(w * 0.12, h * 0.3), (w * 0.88, h * 0.3), (w * 0.5, h * 0.12)]
    layers = [(background, None)]
    for px, py in people:
        layers.append((line, stroke([(px, py), (cx, cy)], 2.0)))
    layers += [(page, polygon([(cx - 95, cy - 45), (cx, cy - 35), (cx + 95, cy - 45), (cx + 95, cy + 50),
                               (cx, cy + 60), (cx - 95, cy + 50)])),
               (fold, stroke([(cx, cy - 35), (cx, cy + 60)], 2.0)),
               (accent, box(cx - 80, cy - 25, cx - 12, cy + 35, 2.0)),
               (accent, box(cx + 12, cy - 25, cx + 80, cy + 35, 2.0))]
    for px, py in people:
        layers += [(person, circle(px, py - 9, 8)), (person, box(px - 11, py + 1, px + 11, py + 22, 6.0))]
    return layers


PICTURES = [
    ("images/autoenhancement_1.png", 200, 140, enhanced, png),
    ("images/autoenhancement_2.png", 200, 140, plain, png),
    ("images/giftbox.jpg", 360, 200, gift_box, jpeg),
    ("images/sharedProject.jpg", 360, 200, shared_project, jpeg),
]


def hi_dpi_name(name):
    stem, dot, suffix = name.rpartition(".")
    return stem + "@2x." + suffix


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "resources", "builtin"))
    arguments = parser.parse_args()
    for name, width, height, drawing, writer in PICTURES:
        layers = drawing(width, height)
        for file_name, scale in ((name, 1), (hi_dpi_name(name), 2)):
            path = os.path.join(arguments.out, file_name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(writer(render(layers, width, height, scale)))


if __name__ == "__main__":
    main()
