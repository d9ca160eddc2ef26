#!/usr/bin/env python3
"""Writes the pictures of the editor's move handle into resources/builtin/images (or --out):

  control_move_box_normal.png   white disc with a thin grey rim bearing an orange four-way arrow
  control_move_box_hover.png    the same on a light orange disc, the arrow a shade darker

each 42 x 42 and as an 84 x 84 "@2x" variant. Drawn with the signed-distance shapes and the
sampling renderer of make_cursors.py; pure Python and deterministic.
"""
import argparse
import os

from make_cursors import box, circle, png, polygon, render, union

CANVAS = 42
CENTRE = CANVAS / 2

ORANGE = (255, 96, 20)
DARK_ORANGE = (222, 74, 6)
WHITE = (255, 255, 255)
LIGHT_ORANGE = (255, 232, 219)
RIM = (190, 190, 190)


def four_way_arrow():
    """A cross of two bars with an arrow head at each of its four ends."""
    reach = 13.0      # from the centre to an arrow tip
    head = 5.0        # length of a head
    half_head = 4.6   # half the width of a head at its base
    half_bar = 1.4    # half the width of a bar
    c = CENTRE
    bars = union(box(c - reach + head, c - half_bar, c + reach - head, c + half_bar),
                 box(c - half_bar, c - reach + head, c + half_bar, c + reach - head))
    heads = union(
        polygon([(c, c - reach), (c + half_head, c - reach + head), (c - half_head, c - reach + head)]),
        polygon([(c + reach, c), (c + reach - head, c + half_head), (c + reach - head, c - half_head)]),
        polygon([(c, c + reach), (c - half_head, c + reach - head), (c + half_head, c + reach - head)]),
        polygon([(c - reach, c), (c - reach + head, c - half_head), (c - reach + head, c + half_head)]))
    return union(bars, heads)


def picture(disc_colour, arrow_colour):
    outer = circle(CENTRE, CENTRE, 19.5)
    inner = circle(CENTRE, CENTRE, 18.5)
    return [(RIM, outer), (disc_colour, inner), (arrow_colour, four_way_arrow())]


PICTURES = {
    "control_move_box_normal": lambda: picture(WHITE, ORANGE),
    "control_move_box_hover": lambda: picture(LIGHT_ORANGE, DARK_ORANGE),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "resources", "builtin", "images"))
    arguments = parser.parse_args()
    os.makedirs(arguments.out, exist_ok=True)
    for name, make in PICTURES.items():
        layers = make()
        for scale, suffix in ((1, ""), (2, "@2x")):
            with open(os.path.join(arguments.out, name + suffix + ".png"), "wb") as f:
                f.write(png(*render(layers, scale, CANVAS)))


if __name__ == "__main__":
    main()
