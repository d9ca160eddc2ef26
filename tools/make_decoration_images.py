#!/usr/bin/env python3
"""Writes the sheet decoration pictures into resources/builtin/images.

normal_barcode.svg: the production barcode drawn in the barcode box of the sheets that carry one,
a white label of 30 x 11 with bars of a fixed pattern (it marks the place; production prints its
own code there).
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
IMAGES = os.path.join(HERE, "..", "resources", "builtin", "images")

# Bar widths in module units, alternating black and white, starting with black.
PATTERN = [1, 1, 1, 1, 2, 1, 1, 3, 2, 1, 1, 2, 3, 1, 1, 1, 2, 2, 1, 1, 1, 3, 1, 2,
           2, 1, 1, 1, 3, 1, 1, 2, 1, 1, 2, 2, 1, 3, 1, 1, 1, 1, 1]


def barcode():
    modules = sum(PATTERN)
    left, right, top, height = 1.5, 28.5, 1.5, 8.0
    unit = (right - left) / modules
    bars = []
    x = left
    for index, width in enumerate(PATTERN):
        if index % 2 == 0:
            bars.append('<rect x="%.4f" y="%.4f" width="%.4f" height="%.4f"/>' % (x, top, width * unit, height))
        x += width * unit
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="30mm" height="11mm" viewBox="0 0 30 11">\n'
            '<rect x="0" y="0" width="30" height="11" fill="#ffffff"/>\n'
            '<g fill="#000000">\n' + "\n".join(bars) + '\n</g>\n</svg>\n')


def main():
    with open(os.path.join(IMAGES, "normal_barcode.svg"), "w", newline="\n") as f:
        f.write(barcode())


if __name__ == "__main__":
    main()
