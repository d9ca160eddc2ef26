#!/usr/bin/env python3
"""Writes the logo of the preview PDFs, resources/builtin/images/logo_preview.png (or --out):
a 480 x 160 picture with a teal badge holding a white chevron and the word "VELMORA" in block
letters drawn from straight strokes, on a transparent ground. The preview places it in the top
left corner of every page. Shapes are signed distances (negative inside), every pixel is sampled
3 x 3 times. Pure Python and deterministic.
"""
import argparse
import os

from picture_shapes import png, render, rounded_box, segment_distance, strokes

WIDTH, HEIGHT = 480, 160
SAMPLES = 3
TEAL = (0, 112, 127)
INK = (38, 50, 56)
WHITE = (255, 255, 255)


# Block letters on a 40 x 60 cell, as polylines.
LETTERS = {
    "V": [[(0, 0), (20, 60), (40, 0)]],
    "E": [[(36, 0), (0, 0), (0, 60), (36, 60)], [(0, 30), (28, 30)]],
    "L": [[(0, 0), (0, 60), (36, 60)]],
    "M": [[(0, 60), (0, 0), (20, 36), (40, 0), (40, 60)]],
    "O": [[(8, 0), (32, 0), (40, 10), (40, 50), (32, 60), (8, 60), (0, 50), (0, 10), (8, 0)]],
    "R": [[(0, 60), (0, 0), (30, 0), (40, 9), (40, 21), (30, 30), (0, 30)], [(18, 30), (40, 60)]],
    "A": [[(0, 60), (20, 0), (40, 60)], [(8, 38), (32, 38)]],
}


def word(text, left, top, advance):
    lines = []
    for index, letter in enumerate(text):
        x = left + index * advance
        for line in LETTERS[letter]:
            lines.append([(x + px, top + py) for px, py in line])
    return lines


def shapes():
    badge = rounded_box(8, 8, 152, 152, 28)
    chevron = strokes([[(44, 48), (80, 116), (116, 48)]], 18)
    lettering = strokes(word("VELMORA", 174, 50, 43), 7)
    # Later entries lie above earlier ones.
    return [(badge, TEAL), (chevron, WHITE), (lettering, INK)]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default = os.path.join(here, "..", "resources", "builtin", "images")
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=default, help="folder to write logo_preview.png into")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    with open(os.path.join(args.out, "logo_preview.png"), "wb") as handle:
        handle.write(png(WIDTH, HEIGHT, render(shapes(), WIDTH, HEIGHT, WIDTH, HEIGHT, SAMPLES)))


if __name__ == "__main__":
    main()
