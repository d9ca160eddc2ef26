#!/usr/bin/env python3
"""Writes resources/builtin/empty_placeholder/001.svg ... 025.svg: the stand-in photos.

Each file is a small flat drawing (sky, hills, a sun or moon, a few shapes) whose sizes,
colours and shapes come from its number, so all 25 differ. Run again after changing the
tables below; the outputs are committed.
"""
import math
import os
import random

COUNT = 25
# width, height: landscape, portrait, square and wide photos
SIZES = [(400, 300), (300, 400), (400, 400), (450, 300), (300, 450)]
SKIES = ["#cfe3f2", "#f6e3c8", "#e2dcef", "#d7eed9", "#f3d6d6", "#dfe7ea", "#f1ecd2"]
GROUNDS = ["#7fa37a", "#a08b6c", "#6f8fa8", "#9a7fa3", "#b39b5f", "#6d9c8f", "#a36f6f"]
ACCENTS = ["#f2b134", "#ef6f53", "#ffffff", "#f7d35c", "#e98fb0", "#9fd3e6", "#c2e08a"]


def shade(colour, factor):
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % tuple(max(0, min(255, round(c * factor))) for c in (r, g, b))


def hills(rng, w, h, base, amplitude, colour):
    points = [(0, h)]
    steps = rng.randint(3, 6)
    phase = rng.uniform(0, math.pi * 2)
    for i in range(steps * 8 + 1):
        x = w * i / (steps * 8)
        y = base + amplitude * math.sin(phase + x / w * steps * math.pi * 0.7)
        points.append((round(x, 1), round(y, 1)))
    points.append((w, h))
    path = " ".join("%s,%s" % p for p in points)
    return '  <polygon points="%s" fill="%s"/>' % (path, colour)


def drawing(number):
    rng = random.Random(1000 + number)
    w, h = SIZES[number % len(SIZES)]
    sky = SKIES[number % len(SKIES)]
    ground = GROUNDS[(number * 3) % len(GROUNDS)]
    accent = ACCENTS[(number * 5) % len(ACCENTS)]
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (w, h, w, h),
             '  <rect width="%d" height="%d" fill="%s"/>' % (w, h, sky)]

    # sun, moon or a ring, placed by the number
    cx = round(w * (0.2 + 0.6 * ((number * 7) % 10) / 9), 1)
    cy = round(h * (0.18 + 0.15 * (number % 3)), 1)
    r = round(min(w, h) * (0.07 + 0.02 * (number % 4)), 1)
    kind = number % 3
    if kind == 0:
        parts.append('  <circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (cx, cy, r, accent))
    elif kind == 1:
        parts.append('  <circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (cx, cy, r, accent))
        parts.append('  <circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (round(cx + r * 0.45, 1), round(cy - r * 0.2, 1), r, sky))
    else:
        parts.append('  <circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="%s"/>'
                     % (cx, cy, r, accent, round(r * 0.35, 1)))

    # two or three rows of hills, darker towards the front
    rows = 2 + number % 2
    for row in range(rows):
        base = h * (0.55 + 0.13 * row)
        parts.append(hills(rng, w, h, round(base, 1), h * (0.06 + 0.02 * row), shade(ground, 1.15 - 0.18 * row)))

    # a few small shapes: trees, houses or stones
    for i in range(1 + number % 4):
        x = round(w * rng.uniform(0.1, 0.9), 1)
        y = round(h * rng.uniform(0.78, 0.9), 1)
        s = round(min(w, h) * rng.uniform(0.05, 0.09), 1)
        shape = (number + i) % 3
        if shape == 0:
            parts.append('  <polygon points="%s,%s %s,%s %s,%s" fill="%s"/>'
                         % (x, round(y - 2 * s, 1), round(x - s * 0.7, 1), y, round(x + s * 0.7, 1), y, shade(ground, 0.6)))
        elif shape == 1:
            parts.append('  <rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>'
                         % (round(x - s * 0.6, 1), round(y - s, 1), round(s * 1.2, 1), s, shade(accent, 0.85)))
            parts.append('  <polygon points="%s,%s %s,%s %s,%s" fill="%s"/>'
                         % (round(x - s * 0.8, 1), round(y - s, 1), x, round(y - s * 1.7, 1), round(x + s * 0.8, 1),
                            round(y - s, 1), shade(ground, 0.5)))
        else:
            parts.append('  <ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>'
                         % (x, y, s, round(s * 0.5, 1), shade(sky, 0.7)))
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "..", "resources", "builtin", "empty_placeholder")
    os.makedirs(out, exist_ok=True)
    seen = set()
    for number in range(1, COUNT + 1):
        text = drawing(number)
        assert text not in seen, "placeholder %d repeats an earlier one" % number
        seen.add(text)
        with open(os.path.join(out, "%03d.svg" % number), "w", newline="\n") as f:
            f.write(text)


if __name__ == "__main__":
    main()
